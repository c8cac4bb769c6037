#pragma once
// Numbers of records as the user reads them in a message: "1 afiliado", "14 declaraciones juradas", joined
// as Spanish joins a list ("2 comercios, 1 sucursal y 3 afiliados").

#include <initializer_list>
#include <string>
#include <string_view>

namespace procedures {

struct CountedRecords {
  long count;
  std::string_view one;   // the noun for one record (Windows-1252)
  std::string_view many;  // the noun for several
};

// The counts above zero, each with its noun, joined with ", " and a last " y ". Empty when all are zero.
std::string countedList(std::initializer_list<CountedRecords> counts);

// Whether the list names a single record, so that its verb goes in the singular ("se borrará", "la usa").
bool namesOneRecord(std::initializer_list<CountedRecords> counts);

}  // namespace procedures
