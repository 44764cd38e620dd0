/*
 * Hands the command line to the application's run and returns its exit code.
 */
#include "app/VelmoraApplication.h"

int main(int argc, char **argv)
{
    return VelmoraApplication::run(argc, argv);
}
