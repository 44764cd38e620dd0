// Signing benchmark: signatures per second of the whole road from payment data to the final
// order string (AlipayOrder + AlipaySigner: order string, SHA-1/RSA signature, Base64,
// escaping, final string) against a bare EVP_DigestSign loop over the same order string with
// the same key, measured in the same run.
//
//   bench_signing [--rounds N] [--bits B]
//
// Both loops run N signatures (default 2,000) five times; the medians are printed with the
// ratio bare / whole (time per signature of the whole road over the bare loop's). The aim,
// at most 1.2x (the key is parsed once, not for every order), is printed, not enforced.

#include "payment/AlipayOrder.h"
#include "payment/AlipaySigner.h"
#include "platform/RsaKey.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QStringList>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

QJsonObject payInfo(int n)
{
    return QJsonObject{
        {QStringLiteral("partner"), QStringLiteral("2088101568358171")},
        {QStringLiteral("seller_id"), QStringLiteral("pay@velmora.example")},
        {QStringLiteral("out_trade_no"), QStringLiteral("VM%1").arg(5000 + n)},
        {QStringLiteral("subject"), QStringLiteral("汽车保养")},
        {QStringLiteral("body"), QStringLiteral("保养套餐")},
        {QStringLiteral("total_fee"), QStringLiteral("268.5")},
        {QStringLiteral("notify_url"), QStringLiteral("http://127.0.0.1:8765/index.php/App/Api/alipay_notify.html")},
    };
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The bare loop: the same key as a raw EVP key, one EVP_DigestSign per order string.
double bareMs(EVP_PKEY *key, const QByteArray &order, int rounds)
{
    QElapsedTimer timer;
    timer.start();
    std::vector<unsigned char> signature(size_t(EVP_PKEY_get_size(key)));
    for (int i = 0; i < rounds; ++i) {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        size_t length = signature.size();
        if (EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key) != 1
            || EVP_DigestSign(context.get(), signature.data(), &length,
                              reinterpret_cast<const unsigned char *>(order.constData()), size_t(order.size())) != 1)
            return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

double wholeMs(int rounds)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        const QString order = AlipayOrder::orderString(payInfo(i), QStringLiteral("m.alipay.com"));
        if (AlipaySigner::shared().signedOrder(order).isEmpty())
            return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    auto option = [&](const char *name, int fallback) {
        const int at = int(arguments.indexOf(QLatin1String(name)));
        return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
    };
    const int rounds = std::max(1, option("--rounds", 2000));
    const int bits = option("--bits", 1024);

    const RsaKey key = RsaKey::generate(bits);
    const QByteArray pem = key.privatePem();
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> raw(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr),
                                                             &EVP_PKEY_free);
    if (key.isNull() || !raw) {
        std::fprintf(stderr, "cannot make a %d-bit key\n", bits);
        return 1;
    }
    AlipaySigner::shared().useKey(key);
    const QByteArray order = AlipayOrder::orderString(payInfo(0), QStringLiteral("m.alipay.com")).toUtf8();

    std::vector<double> bare, whole;
    for (int run = 0; run < 5; ++run) {
        bare.push_back(bareMs(raw.get(), order, rounds));
        whole.push_back(wholeMs(rounds));
        if (bare.back() < 0 || whole.back() < 0) {
            std::fprintf(stderr, "signing failed\n");
            return 1;
        }
    }
    const double bareMedian = median(bare);
    const double wholeMedian = median(whole);
    std::printf("RSA-%d, %d signatures per run, median of 5 runs\n", bits, rounds);
    std::printf("bare EVP_DigestSign : %8.0f signatures/s\n", rounds / (bareMedian / 1000.0));
    std::printf("order to final text : %8.0f signatures/s\n", rounds / (wholeMedian / 1000.0));
    std::printf("ratio whole / bare  : %8.2fx (aim <= 1.20x)\n", wholeMedian / bareMedian);
    return 0;
}
