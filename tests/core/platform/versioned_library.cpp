// A shared library with version 1.2.3 for the library version query's test; it is loaded by the test.
extern "C" int navoVersionedLibraryAnswer() {
    return 42;
}
