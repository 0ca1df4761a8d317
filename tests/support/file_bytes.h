#pragma once
// Whole files as bytes, for the tests that look at what the program wrote or give it files.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Empty when the file cannot be read.
inline Bytes readBytes(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = f.readAll();
    return Bytes(data.begin(), data.end());
}

inline void writeFile(const QString& file, const QByteArray& data) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
    f.write(data);
}
inline void writeFile(const QString& file, const Bytes& data) {
    writeFile(file, QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size())));
}
