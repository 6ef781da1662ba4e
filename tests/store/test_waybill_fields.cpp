/*
 * Checks that nine field lists the waybill catalogue builds, from record keys to upload fields,
 * come out with exactly the names, order and captions written here. Two Joined overloads flatten a
 * list into one comma-separated string: one for plain name lists, one for lists that pair each
 * name with a caption. A whole list then compares as one string, and a mismatch shows both texts
 * side by side. Each list becomes one Case, and a single loop checks them all.
 */
#include "store/WaybillFields.h"

#include <gtest/gtest.h>

#include <string>

// Each list the catalogue builds must read exactly as the list it replaced:
// the order and the captions are what formats, peers and users know.

namespace {

// Joins plain names with commas and writes no comma before the first, so names a, b, c give
// "a,b,c" and an empty list gives an empty string.
template <std::size_t N>
std::string Joined(const waybillfields::TNames<N> &names)
{
    std::string text;
    // The separator depends only on whether text is still empty. The parenthesised append returns
    // text, so the name lands after the separator in the same expression.
    for (std::string_view name : names)
        (text += text.empty() ? "" : ",") += name;
    return text;
}

// Joins captioned fields as name=caption pairs. An empty caption still writes the '=', so field a
// with caption X and field b with none give "a=X,b=". This keeps uncaptioned fields visible in the
// expected text, as the import list shows.
template <std::size_t N>
std::string Joined(const std::array<waybillfields::TCaptioned, N> &fields)
{
    std::string text;
    // The caption is turned into std::string so '=' can be joined to it before the whole pair is
    // appended after the name.
    for (const auto &[name, caption] : fields)
        ((text += text.empty() ? "" : ",") += name) += "=" + std::string(caption);
    return text;
}

// One list under check: name labels a failure, built is the joined output of the catalogue and
// expected is the literal it must equal.
struct Case {
    const char *name;
    std::string built;
    std::string expected;
};

} // namespace

// All lists sit in one test, so a single run reports every list that reads differently, each under
// its own name.
TEST(WaybillFields, EveryListReadsAsBefore)
{
    // The table's columns are the insert's, with the id before them and the
    // columns a later step writes after them.
    const std::string kInserted =
        "account_id,tracking_number,waybill_type,order_no,receiver_name,"
        "receiver_address,receiver_tovrel5,receiver_phone,receiver_mobile,"
        "sender_name,sender_address,sender_tovrel5,sender_mobile,sender_phone,"
        "product_name,product_price,insurance,comment,member_no,package_size,"
        "temperature,distance,fragileness,precision,send_date,delivery_date,"
        "delivery_timezone,sender_base,delivery_base,tovrel5_version,quantity,"
        "piece_count,piece_index,pc_name,customer_code,taxin,taxout,tracking_type,"
        "visa_print,pay_print,asap_print,is_delivepay,is_insurance,product_desc,"
        "dept_id,dept_name,dept_closeed";
    // Every list is built when the array is initialised, before any comparison runs. The table
    // columns reuse kInserted with id in front and the later-written columns behind, so a change
    // to the insert list shows in both cases. The two update lists differ: the plain one has
    // delivery_base and the print flags, while the sender one has the sender fields instead. The
    // list columns include an SQL CASE expression as a name, and the record keys put id near the
    // end rather than first.
    const Case cases[] = {
        {"Record keys", Joined(waybillfields::RecordKeys()),
         "account_id,tracking_number,paper_type,paper_id,waybill_type,order_no,"
         "receiver_name,receiver_address,receiver_tovrel5,receiver_mobile,"
         "receiver_phone,receiver_email,sender_name,sender_address,sender_tovrel5,"
         "sender_mobile,sender_phone,sender_email,product_price,product_name,comment,"
         "package_size,temperature,distance,fragileness,precision,sender_base,"
         "send_date,delivery_date,delivery_timezone,create_time,print_time,"
         "transfer_time,modify_time,print_count,delivery_base,tovrel5_version,"
         "notify_sms,notify_email,member_no,shipment_id,package_id,cancelled,quantity,"
         "piece_count,piece_index,last_error,ignore_parse,pc_name,customer_code,"
         "delivery_timezone_cap,package_size_cap,product_price_cap,temperature_cap,"
         "is_tempcold,is_tempfreezer,is_special_post_code,is_collect,distance_cap,"
         "send_date_cap,fragileness_cap,precision_cap,delivery_date_cap,"
         "delivery_date_mm,delivery_date_dd,piece_cap,is_visa,temperature_in_vert,"
         "price_in_vert,precision_in_vert,fragileness_in_vert,taxin,taxout,"
         "tracking_type,insurance,frx_product_price,frx_insurance,visa_print,"
         "temp_column2,temp_column4,temp_column5,breakable_flag,percision_flag,"
         "is_barcode_mode,order_type,id,is_delivepay"},
        {"Table columns", Joined(waybillfields::TableColumns()),
         "id," + kInserted
             + ",create_time,ignore_parse,modify_time,paper_type,paper_id,print_time,"
               "print_count,transfer_time,cancelled,last_error,is_barcode_mode"},
        {"Insert columns", Joined(waybillfields::InsertColumns()), kInserted},
        {"Update columns", Joined(waybillfields::UpdateColumns()),
         "order_no,receiver_name,receiver_address,receiver_tovrel5,delivery_base,"
         "receiver_phone,receiver_mobile,product_price,visa_print,pay_print,"
         "asap_print,insurance,product_name,comment,member_no,temperature,"
         "package_size,distance,fragileness,precision,quantity,piece_count,"
         "piece_index,send_date,delivery_date,delivery_timezone,account_id,"
         "customer_code,is_delivepay,is_insurance,product_desc,dept_id,dept_name,"
         "dept_closeed"},
        {"Update columns with sender", Joined(waybillfields::UpdateWithSenderColumns()),
         "order_no,receiver_name,receiver_address,receiver_tovrel5,receiver_phone,"
         "receiver_mobile,sender_name,sender_address,sender_tovrel5,sender_phone,"
         "sender_mobile,product_price,insurance,product_name,comment,member_no,"
         "temperature,package_size,distance,fragileness,precision,quantity,"
         "piece_count,piece_index,send_date,delivery_date,delivery_timezone,"
         "account_id,customer_code,is_delivepay,is_insurance,product_desc,dept_id,"
         "dept_name,dept_closeed"},
        {"Import fields", Joined(waybillfields::ImportFields()),
         "account_id=契客代號,tracking_number=託運單號,paper_type=,paper_id=,waybill_type=,"
         "order_no=訂單編號,receiver_name=收件人姓名,receiver_address=收件人地址,"
         "receiver_tovrel5=收件人五碼郵號,receiver_mobile=收件人行動電話,receiver_phone=收件人電話,"
         "receiver_email=,sender_name=寄件人姓名,sender_address=寄件人地址,sender_tovrel5=,"
         "sender_mobile=寄件人行動電話,sender_phone=寄件人電話,sender_email=,product_price=代收貨款,"
         "product_name=品名,comment=備註,member_no=會員編號,package_size=尺寸,temperature=溫層,"
         "distance=距離,fragileness=易碎,precision=精密儀器,sender_base=,send_date=出貨日期,"
         "delivery_date=預定配達日,delivery_timezone=配達時段,create_time=,print_time=,"
         "transfer_time=,modify_time=,print_count=,delivery_base=,tovrel5_version=,"
         "notify_sms=,notify_email=,shipment_id=,package_id=,cancelled=,quantity=複數件,"
         "piece_index=,last_error=,ignore_parse=,pc_name=,delivery_timezone_cap=,"
         "package_size_cap=,product_price_cap=,temperature_cap=,is_tempcold=,"
         "is_tempfreezer=,is_special_post_code=,is_collect=,distance_cap=,"
         "fragileness_cap=,precision_cap=,send_date_cap=,delivery_date_cap=,"
         "delivery_date_mm=,delivery_date_dd=,piece_cap=,temp_in_vert=,price_in_vert=,"
         "taxin=,taxout=,tracking_type=單號種類,insurance=報值金額,visa_print=貨到刷卡,"
         "pay_print=OmbrioPay,asap_print=快速到貨,breakable_flag=易碎Vesk,"
         "percision_flag=精密Vesk,is_delivepay=到付,is_insurance=報值,product_desc=品名描述"},
        {"List columns", Joined(waybillfields::ListColumns()),
         "quantity=列印數量,CASE WHEN dept_closeed='N' THEN '配送限制' ELSE '' END=配送限制,"
         "delivery_base=理貨區,receiver_tovrel5=五碼郵號,tracking_number=託運單號,order_no=訂單編號,"
         "member_no=會員編號,receiver_name=姓名,receiver_address=地址,receiver_mobile=行動電話,"
         "receiver_phone=聯絡電話,product_name=品名(品類),product_desc=品名描述,"
         "product_price=代收貨款,insurance=報值金額,taxin=進口關稅,taxout=出口關稅,comment=備註,"
         "send_date=出貨日期,delivery_date=配達日期,delivery_timezone=時段,print_time=列印日期,"
         "create_time=建立時間,account_id=契客代號,vesk_status=是否已上傳,is_barcode_mode=刷單印單"},
        {"New-format dialog rows", Joined(waybillfields::FormatRows()),
         "account_id=契客代號,tracking_number=託運單號,order_no=訂單編號,receiver_name=收件人姓名,"
         "receiver_address=收件人地址,receiver_tovrel5=收件人五碼郵號,receiver_mobile=收件人行動電話,"
         "receiver_phone=收件人電話,sender_name=寄件人姓名,sender_address=寄件人地址,"
         "sender_tovrel5=寄件人五碼郵號,sender_mobile=寄件人行動電話,sender_phone=寄件人電話,"
         "product_price=代收貨款,product_name=品名,comment=備註,member_no=會員編號,"
         "package_size=尺寸,temperature=溫層,distance=距離,fragileness=易碎,precision=精密儀器,"
         "send_date=出貨日期,delivery_date=預定配達日,delivery_timezone=配達時段,quantity=複數件,"
         "tracking_type=單號種類,taxin=進口關稅,taxout=出口關稅,insurance=報值金額,visa_print=貨到刷卡"},
        {"Upload fields", Joined(waybillfields::UploadFields()),
         "order_type,tracking_number,order_no,receiver_name,receiver_address,receiver_tovrel5,"
         "receiver_mobile,receiver_phone,sender_name,sender_address,sender_tovrel5,sender_mobile,"
         "sender_phone,product_price,insurance,product_name,comment,package_size,temperature,"
         "distance,breakable_flag,percision_flag,delivery_date,delivery_timezone,create_time,"
         "print_time,member_no,account_id,taxin,taxout,temp_column2,temp_column4,paper_id"},
    };
    // EXPECT_EQ rather than ASSERT_EQ lets every list be checked in one run, and each mismatch is
    // tagged with its case name.
    for (const Case &c : cases)
        EXPECT_EQ(c.built, c.expected) << c.name;
}
