// Entry point shared by every benchmark program: the document and the
// windows need an application object, never a display.
#include "benchend.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {
std::vector<std::function<void()>>& releases() {
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void releaseAtEnd(std::function<void()> release) {
    releases().push_back(std::move(release));
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto it = releases().rbegin(); it != releases().rend(); ++it)
        (*it)();
    releases().clear();
    return 0;
}
