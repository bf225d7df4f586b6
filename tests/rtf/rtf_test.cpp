#include "rtfcompare.h"

#include <gtest/gtest.h>

using namespace rtftest;

TEST(RtfRead, Smoke) {
    auto doc = readDoc("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs20 Hello {\\b bold \\cf1 red}\\par \\qc \\'cf\\'f0\\'e8\\par}");
    EXPECT_EQ(plainText(*doc), QString::fromUtf8("Hello bold red\nПри"));
    std::cout << describe(*doc).toStdString();
    QByteArray w = rtf::write(*doc);
    std::cout << w.toStdString();
    auto back = readDoc(w);
    EXPECT_EQ(describe(*back), describe(*doc));
}
