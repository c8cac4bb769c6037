#pragma once
// BrowseLocalidades: the list of towns kept by the office, ordered by description and located by what is
// typed on it or in its "Busqueda:" entry; "&Agregar", "&Cambiar" and "&Borrar" run UpdateLocalidad. The
// "&Empresas" menu opens it on a thread of its own.

#include "procedures/lookup_window.h"

namespace procedures {

// Runs on a thread with its dictionary up; leaves its response in GlobalResponse.
void BrowseLocalidades();

}  // namespace procedures
