#include "mainwindow/windows/ProgramEntry.h"

int main(int argc, char** argv) { return kantibo::KantiboMain(argc, argv); }
