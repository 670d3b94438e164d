// navo-qvz: least-cost and manual ration formulation for ruminants.
#include "app/application.h"

int main(int argc, char** argv) {
    return navo::runNavoQvz(argc, argv);
}
