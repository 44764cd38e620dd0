#pragma once

#include <QString>

class SandboxState;

// The insurance desk of the sample world. An insurance order is a SandboxOrders record of
// type "baoxian" whose "baoxian_status" follows the app's statuses:
//
//   1 asking for quotes   2 quoted, to pay   3 quoted again, to pay   4 no quote possible
//   5 paid, photos due    6 photos received  7 policy sent by courier  8 done
//
// A submitted quote form becomes an order in status 1; the desk quotes it after the quote
// delay (status 2, one quote per chosen cover in "baoxian_list", the total in "shifu_price"
// and "price"). The payment moves it to 5, the last document photo to 6.
class SandboxInsurance
{
public:
    // How long the desk takes to quote a new order (seconds; 0 quotes it at once, on the next
    // turn of the event loop).
    static void setQuoteDelay(int seconds);
    static int quoteDelay();

    // Quotes the order now when it is still waiting for quotes; false otherwise.
    static bool quote(SandboxState &state, const QString &orderId);
};
