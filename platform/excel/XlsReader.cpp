#include "CellText.h"
#include "WorkbookFiles.h"

#include <freexl.h>

namespace excel {

namespace {

// One open freexl handle.
class FreexlHandle {
public:
    explicit FreexlHandle(const std::string &path)
    {
        const int rc = freexl_open(path.c_str(), &m_handle);
        // freexl may answer OK with no handle for a damaged sheet.
        if (rc != FREEXL_OK || !m_handle)
            throw WorkbookError("The file is not a readable Excel 97-2003 workbook (freexl error " +
                                std::to_string(rc) + ").");
    }
    ~FreexlHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    FreexlHandle(const FreexlHandle &) = delete;
    FreexlHandle &operator=(const FreexlHandle &) = delete;
    const void *get() const { return m_handle; }

private:
    const void *m_handle = nullptr;
};

Cell DateCell(const char *text, const char *layout)
{
    const QString value = QString::fromUtf8(text);
    const QString form = QString::fromLatin1(layout);
    if (form == "HH:mm:ss") {
        const QTime time = QTime::fromString(value, form);
        return time.isValid() ? Cell::Date(QTime(0, 0).secsTo(time) / 86400.0) : Cell::Text(text);
    }
    QDateTime when = QDateTime::fromString(value, form);
    if (!when.isValid())
        return Cell::Text(text);
    return Cell::Date(DateTimeToSerial(when));
}

Cell ReadCell(const FreeXL_CellValue &value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return Cell::Number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return Cell::Number(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return value.value.text_value ? Cell::Text(value.value.text_value) : Cell{};
    case FREEXL_CELL_DATE:
        return value.value.text_value ? DateCell(value.value.text_value, "yyyy-MM-dd") : Cell{};
    case FREEXL_CELL_DATETIME:
        return value.value.text_value ? DateCell(value.value.text_value, "yyyy-MM-dd HH:mm:ss")
                                      : Cell{};
    case FREEXL_CELL_TIME:
        return value.value.text_value ? DateCell(value.value.text_value, "HH:mm:ss") : Cell{};
    default:
        return {};
    }
}

} // namespace

std::unique_ptr<Workbook> ReadXls(const std::string &path)
{
    FreexlHandle handle(path);
    unsigned int count = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0)
        throw WorkbookError("The workbook has no worksheet.");
    auto book = std::make_unique<Workbook>();
    for (unsigned short index = 0; index < count; ++index) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle.get(), index, &name) != FREEXL_OK)
            throw WorkbookError("The workbook's sheet list is damaged.");
        Sheet &sheet = book->AddSheet(name ? name : "");
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle.get(), index) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle.get(), &rows, &columns) != FREEXL_OK)
            throw WorkbookError("The worksheet cannot be read.");
        if (rows > unsigned(Sheet::MaxRows) || columns > Sheet::MaxColumns)
            throw WorkbookError("The worksheet is larger than a sheet can be.");
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value{};
                if (freexl_get_cell_value(handle.get(), r, c, &value) != FREEXL_OK)
                    continue;
                Cell cell = ReadCell(value);
                if (!cell.IsEmpty())
                    sheet.Set(std::int32_t(r + 1), std::int32_t(c + 1), std::move(cell));
            }
        }
    }
    return book;
}

} // namespace excel
