// The password cipher on the longest text it is meant for (255 characters), against a floor
// measured in the same run: Qt's own conversion of the same bytes to hexadecimal and back.

#include "access/Crypt.h"

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

QString longText()
{
    QString text;
    for (int i = 0; i < 255; ++i)
        text += QChar(char16_t(32 + (i * 37) % 224));
    return text;
}

void BM_EncryptDecrypt255(benchmark::State& state)
{
    const QString text = longText();
    for (auto _ : state) {
        const QString hex = Crypt::Encrypt(text);
        auto plain = Crypt::Decrypt(hex);
        benchmark::DoNotOptimize(plain);
    }
}
BENCHMARK(BM_EncryptDecrypt255);

void BM_Floor_QtHexRoundTrip255(benchmark::State& state)
{
    const QString text = longText();
    for (auto _ : state) {
        const QString hex = QString::fromLatin1(text.toLatin1().toHex().toUpper());
        QString plain = QString::fromLatin1(QByteArray::fromHex(hex.toLatin1()));
        benchmark::DoNotOptimize(plain);
    }
}
BENCHMARK(BM_Floor_QtHexRoundTrip255);

} // namespace

BENCHMARK_MAIN();
