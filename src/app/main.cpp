// navo-qvz: least-cost and manual ration formulation for ruminants.
#include "ui/app/application.h"

int main(int argc, char** argv) {
    return navo::runNavoQvz(argc, argv);
}
