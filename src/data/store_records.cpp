// The store's access to the buffers of every record type of records.h; a
// new record type gets its line here.
#include "data/records.h"
#include "data/store_sqlite.h"

namespace data {

template const RecordType& recordType<PlayerRecord>();
template const RecordType& recordType<ResortRecord>();
template const RecordType& recordType<CourseRecord>();
template const RecordType& recordType<ScoreRecord>();
template const RecordType& recordType<ControlRecord>();
template const RecordType& recordType<TpcRecord>();
template const RecordType& recordType<ConfigRecord>();
template const RecordType& recordType<PrinterRecord>();
template const RecordType& recordType<PortRecord>();
template const RecordType& recordType<TokenRecord>();
template const RecordType& recordType<HelpRecord>();
template const RecordType& recordType<ConditionsRecord>();

}  // namespace data
