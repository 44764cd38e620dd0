#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

// Replies and pictures the insurance suites share.
namespace InsuranceFixtures {

// "baoxian_info" with three companies and the ten kinds in their order: waivers on rows 1,
// 2, 3, 4 (a kind that offers one without a waiver key), 5, 7 and 8; amount options on rows
// 1, 2 (a row that keeps no amount), 4, 5, 6 and 8.
inline QByteArray info()
{
    return R"({"code":0,"msg":"","data":{
        "bx_company_list":[{"gs_id":"11","gs_name":"安和财险"},{"gs_id":"12","gs_name":"中泰保险"},
                           {"gs_id":"13","gs_name":"平川财险"}],
        "bx_jiben":[{"bx_id":"1","bx_xiang_mianpei":"0","bx_xiang_name":"交强险+车船税","bx_xiang_desc":"强制"}],
        "bx_shangye":[
          {"bx_id":"2","bx_xiang_mianpei":"1","bx_xiang_name":"第三者责任险","bx_xiang_desc":"他人",
           "bx_xiang_select_list":[{"select_name":"50万"},{"select_name":"100万"}]},
          {"bx_id":"3","bx_xiang_mianpei":1,"bx_xiang_name":"车辆损失险","bx_xiang_desc":"本车",
           "bx_xiang_select_list":[{"select_name":"按车价"}]},
          {"bx_id":"4","bx_xiang_mianpei":"1","bx_xiang_name":"全车盗抢险","bx_xiang_desc":"盗抢"},
          {"bx_id":"5","bx_xiang_mianpei":"1","bx_xiang_name":"司机座位责任险","bx_xiang_desc":"司机",
           "bx_xiang_select_list":[{"select_name":"1万"},{"select_name":"2万"}]},
          {"bx_id":"6","bx_xiang_mianpei":"1","bx_xiang_name":"乘客座位责任险","bx_xiang_desc":"乘客",
           "bx_xiang_select_list":[{"select_name":"1万/座"}]},
          {"bx_id":"7","bx_xiang_mianpei":"0","bx_xiang_name":"玻璃单独破碎险","bx_xiang_desc":"玻璃",
           "bx_xiang_select_list":[{"select_name":"国产玻璃"},{"select_name":"进口玻璃"}]},
          {"bx_id":"8","bx_xiang_mianpei":"1","bx_xiang_name":"涉水险","bx_xiang_desc":"涉水"},
          {"bx_id":"9","bx_xiang_mianpei":"1","bx_xiang_name":"车身划痕险","bx_xiang_desc":"划痕",
           "bx_xiang_select_list":[{"select_name":"2000"},{"nothing":"x"},{"select_name":"5000"}]},
          {"bx_id":"10","bx_xiang_mianpei":"","bx_xiang_name":"自燃损失险","bx_xiang_desc":"自燃"}]}})";
}

// A photo file of a given size and colour, as a person keeps one.
inline QString photoFile(const QString &folder, const QString &name, const QSize &size, const QColor &color)
{
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(color);
    const QString path = folder + QLatin1Char('/') + name;
    photo.save(path, "JPEG");
    return path;
}

inline QByteArray defaultQuotes();

// "get_user_orders_info" of an insurance order in a status, with its quotes, courier keys and
// rebate choice.
inline QByteArray order(const QByteArray &status, const QByteArray &quotes = defaultQuotes(),
                        const QByteArray &courier = R"("kuaidi_gongsi":"","kuaidi_sn":"")",
                        const QByteArray &rebate = "velmora")
{
    return R"({"code":0,"msg":"","data":{"order_sn":"BX1","shifu_price":"0.00","order_goods_baoxian":{
               "baoxian_status":)" + status + R"(,"shifu_price":"3127.50","select_fan":")" + rebate + R"(",)" + courier
           + R"(,"baoxian_list":)" + quotes + R"(,"car_info":{"car_no":"鲁A12345"}}}})";
}

// Five quotes whose "mianpei" is "1", "0", "", missing and the number 1.
inline QByteArray defaultQuotes()
{
    return R"([{"name":"第三者责任险","price":"100万","baojia":"1127.00","mianpei":"1"},
               {"name":"交强险+车船税","price":"","baojia":"1250.00","mianpei":"0"},
               {"name":"车辆损失险","price":"","baojia":"750.50","mianpei":""},
               {"name":"涉水险","baojia":"93.00"},
               {"name":"车身划痕险","price":"2000","baojia":"400.00","mianpei":1}])";
}


} // namespace InsuranceFixtures
