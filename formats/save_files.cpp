// The CSV table and the DXF written to disk, through the safe writing.
#include "formats/csv_table.h"
#include "formats/dxf.h"
#include "formats/safe_write.h"

namespace goniogrid::formats {

void SaveCsv(const std::string& path, const road::TRunRecord& record) {
  SafeWriteFile(path, CsvTable(record));
}

void SaveDxf(const std::string& path, const road::TRunRecord& record,
             const road::TRunRecord* earlier, const plot::TFixGiven* fix) {
  SafeWriteFile(path, DxfText(record, earlier, fix));
}

}  // namespace goniogrid::formats
