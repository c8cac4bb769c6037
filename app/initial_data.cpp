/*
 * Keeps the provinces and VAT conditions in function-local static constexpr arrays of code and
 * name, handed out as spans, so the data lives for the whole program and callers only view it.
 * Only names with non-ASCII letters carry _cp; the ASCII ones read the same in Windows-1252.
 */
#include "app/initial_data.h"

#include "runtime/values/text.h"

namespace app {

using runtime::operator""_cp;

std::span<const CodedName> provinces() {
  static constexpr CodedName kProvinces[] = {
      {2, "Ciudad Autónoma de Buenos Aires"_cp},
      {6, "Buenos Aires"},
      {10, "Catamarca"},
      {14, "Córdoba"_cp},
      {18, "Corrientes"},
      {22, "Chaco"},
      {26, "Chubut"},
      {30, "Entre Ríos"_cp},
      {34, "Formosa"},
      {38, "Jujuy"},
      {42, "La Pampa"},
      {46, "La Rioja"},
      {50, "Mendoza"},
      {54, "Misiones"},
      {58, "Neuquén"_cp},
      {62, "Río Negro"_cp},
      {66, "Salta"},
      {70, "San Juan"},
      {74, "San Luis"},
      {78, "Santa Cruz"},
      {82, "Santa Fe"},
      {86, "Santiago del Estero"},
      {90, "Tucumán"_cp},
      {94, "Tierra del Fuego"},
  };
  return kProvinces;
}

// Codes as the tax agency numbers the conditions, so they match what businesses see on their papers.
std::span<const CodedName> vatConditions() {
  // Codes 2 and 3 are skipped because the codes follow the agency's numbering rather than a
  // running count.
  static constexpr CodedName kConditions[] = {
      {1, "IVA Responsable Inscripto"}, {4, "IVA Sujeto Exento"},      {5, "Consumidor Final"},
      {6, "Responsable Monotributo"},   {7, "Sujeto No Categorizado"},
  };
  return kConditions;
}

}  // namespace app
