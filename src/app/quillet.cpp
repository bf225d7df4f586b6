// Passes the process arguments straight to quilletMain and returns its exit status.
int quilletMain(int argc, char** argv);
int main(int argc, char** argv) {
    return quilletMain(argc, argv);
}
