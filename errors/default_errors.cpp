/*
 * Builds the built-in message table at compile time and publishes it as DEFAULTERRORS.
 * kDefaultErrors lists each message's identifier, level, title and text. makeErrorBlock packs that
 * list into the byte layout described in error_block.h. ErrorClass::SetErrorLog parses the block
 * back with readErrorBlock when it has no table yet. An entry's level decides what
 * ErrorClass::TakeError does with it: Notify shows an information box, User asks yes or no, and
 * Fatal or Program shows the message and then halts. Placeholders such as %File, %Field, %Message
 * and %ErrorText are left in the text; ErrorClass::SubsString fills them in from the calling
 * thread's status when the message is shown.
 */
#include "errors/default_errors.h"

#include <cstddef>
#include <iterator>

#include "errors/error_block.h"
#include "errors/message_ids.h"
#include "runtime/values/text.h"

namespace errors {
namespace {

using runtime::operator""_cp;

// In the order the table has always been stored; identifiers are unique, so the order decides nothing.
constexpr ErrorText kDefaultErrors[] = {
    {msg::KeyInvalid, Level::Notify, "Clave Inválida"_cp, "%File : Clave inválida. Clave debe ser reconstruida."_cp},
    {msg::KeyRebuildFailed, Level::Fatal, "Clave no fue reconstruida"_cp,
     "Error: (%ErrorText) reparando clave para tabla: %File."_cp},
    {msg::CreateFailed, Level::Fatal, "Error en creación de Tabla"_cp, "Error: (%ErrorText) creando %File."_cp},
    {msg::ProcedureUndefined, Level::Notify, "Procedimiento no definido"_cp,
     "El Procedimiento %Message no fue definido."_cp},
    {msg::MustBeLessThan, Level::Notify, "Error en Rango"_cp, "El valor de %Field debe ser menor que %Message."_cp},
    {msg::MustBeGreaterThan, Level::Notify, "Error de Rango"_cp, "El valor de %Field debe ser mayor que %Message."_cp},
    {msg::MustBeBetween, Level::Notify, "Error de Rango"_cp, "El valor de %Field debe ser entre %Message."_cp},
    {msg::MustExistInTable, Level::Notify, "Error en Contenido de campo"_cp,
     "El valor de %Field debe existir en tabla %Message."_cp},
    {msg::UpdateRestricted, Level::Notify, "Error de Integridad Referencial (Actualización)"_cp,
     "Este registro esta siendo referenciado desde la tabla %File. Los campo(s) linkeado(s) fueron "
     "configurados para que no permitan el cambio (RESTRICT en DCT) y serán vueltos a su valor "
     "original."_cp},
    {msg::DeleteRestricted, Level::Notify, "Error de Integridad Referencial (Borrado)"_cp,
     "Este registro esta siendo referenciado desde la tabla %File. Este registro no puede ser "
     "eliminado mientras exista esta referencia."_cp},
    {msg::AddFailed, Level::Notify, "Error en Agregar"_cp,
     "Un error fue experimentado durante la creación del registro. Error: %ErrorText."_cp},
    {msg::ChangedElsewhere, Level::Notify, "Registro no fue Actualizado"_cp,
     "El registro puede haber sido fue modificado por otra estación."_cp},
    {msg::ChangedElsewhereShown, Level::Notify, "Registro no Actualizado"_cp,
     "Este registro fue modificado por otra estación. Los cambios serán mostrados ahora. Use el "
     "botón Ditto or Ctrl+' para restaurar sus cambios."_cp},
    {msg::UpdateFailedRetry, Level::User, "Error al Actualizar"_cp,
     "Un error se ha producido al grabar el registro. ¿Desea intentar grabarlo nuevamente?"_cp},
    {msg::DeleteFailedRetry, Level::User, "Error en Borrar Registro"_cp,
     "Un error fue experimentado al borrar el registro. ¿Desea intentar borrar nuevamente?"_cp},
    {msg::FormCannotInsert, Level::Notify, "Pedido Inválido"_cp,
     "Esta Ficha no puede ser usada para insertar un registro"_cp},
    {msg::FormCannotUpdate, Level::Notify, "Pedido Inválido"_cp,
     "Esta Ficha no puede ser usada para Actualizar un registro"_cp},
    {msg::FormCannotDelete, Level::Notify, "Pedido Inválido"_cp,
     "Esta Ficha no puede ser usada para Borrar un registro"_cp},
    {msg::CancelChanges, Level::User, "Cambios no seran Realizados!"_cp, "¿Desea Ud.cancelar?"_cp},
    {msg::AddDuplicatesKey, Level::Notify, "Error Clave Duplicada"_cp,
     "Agregar este registro crea una clave duplicada para la clave: %Message"_cp},
    {msg::AutoNumberFailed, Level::User, "Error AutoNumeración"_cp,
     "Los intentos para numerar automaticamente han fallado. Error: %ErrorText. ¿ Intentar nuevamente?"_cp},
    {msg::LoadFailed, Level::Notify, "Error Carga Archivo"_cp,
     "Archivo %File no pudo cargarse.  Error: %ErrorText."_cp},
    {msg::StartReached, Level::User, "Comienzo de Archivo"_cp,
     "El comienzo del archivo fue encontrado. ¿ Desea comenzar nuevamente desde el final del archivo?"_cp},
    {msg::EndReached, Level::User, "Error Fin de Archivo"_cp,
     "El fin de Archivo fue encontrado . ¿ Desea comenzar nuevamente desde el comienzo ?"_cp},
    {msg::CloseFailed, Level::Notify, "Error de Acceso"_cp,
     "El Archivo %File no puede ser cerrado.  Error: %ErrorText."_cp},
    {msg::OpenFailed, Level::Fatal, "Error de Acceso"_cp,
     "Archivo (%File) no pudo ser abierto.  Error: %ErrorText."_cp},
    {msg::UpdateFailed, Level::Notify, "Registro no fue Actualizado"_cp,
     "Un error (%ErrorText) fue experimentado al realizar cambioses to the %File file."_cp},
    {msg::DeleteFailed, Level::Notify, "Registro no fue Borrado"_cp,
     "Un error (%ErrorText) fue experimentado al borrar del Archivo %File ."_cp},
    {msg::ConfirmDelete, Level::User, "Confirmar Borrado"_cp,
     "¿ Está seguro que desea eliminar el registro seleccionado?"_cp},
    {msg::SaveChanges, Level::User, "Guardar Registro"_cp, "¿ Desea guardar los cambios?"_cp},
    {msg::TransactionFailed, Level::Notify, "Transacción Cancelada"_cp,
     "Error: (%ErrorText) al intentar enmarcar una transacción sobre tabla %File."_cp},
    {msg::ReadFailed, Level::Notify, "Error de Retribución"_cp,
     "Error: (%ErrorText) al intentar acceder al registro de tabla %File .  Regresando a ventana previa."_cp},
    {msg::ViewNotOpened, Level::Notify, "Error al Abrir Vista"_cp,
     "Error: (%ErrorText) al intentar abrir la vista (VIEW) actual. Filtros y Rangos serán ignorados."_cp},
    {msg::AddAnother, Level::User, "Registro Agregado"_cp, "Refistro agregado al archivo. ¿ Desea agregar otro ?"_cp},
    {msg::LockedRecordNotRead, Level::Notify, "Registro NO leido"_cp,
     "Un registro bloqueado por otra terminal fue encontrado al leer de tabla %File ."_cp},
    {msg::NotFoundAddNew, Level::Notify, "¿Agregar nuevo registro?"_cp,
     "Registro no encontrado, ¿desea agregar una nuevo?"_cp},
    {msg::MustBeInList, Level::Notify, "Error en Valor"_cp,
     "El valor del campo %Field debe estar en esta lista : %Message."_cp},
    {msg::NoRecords, Level::Notify, "No hay Registros"_cp, "No se encontraron registros disponibles para procesar."_cp},
    {msg::NoWriteAccess, Level::Notify, "Acceso Denegado"_cp, "No pudo obtener acceso de escritura en Tabla %File"_cp},
    {msg::UsedBeforeOpen, Level::Program, "Error de Uso"_cp,
     "Se ha intentado utilizar la tabla (%File) antes de estar ABIERTA"_cp},
    {msg::QueryColumnUnsupported, Level::Notify, "Columna no soportada en QBE"_cp,
     "La columna salbada en el QBE , %Field no es soportado."_cp},
    {msg::MailError, Level::Notify, "Error SMTP"_cp, "Ha ocurrido el siguiente Error SMTP: %Message "_cp},
    {msg::NewsError, Level::Notify, "NNTP Error"_cp, "%Message "_cp},
    {msg::SocketError, Level::Notify, "Error Winsock "_cp, "%Message "_cp},
    {msg::MetafileInvalid, Level::Fatal, "WMF Error"_cp, "El Archivo %File no es un WMF Valido."_cp},
    {msg::MetafileReadFailed, Level::Fatal, "WMF Error"_cp,
     "La lectura del siguiente registro de %File ha fallado."_cp},
    {msg::MetafileFieldMissing, Level::Fatal, "WMF Error"_cp,
     "No se ha encontrado el campo %Field en el Archivo %File."_cp},
    {msg::MetafileInvalidControl, Level::Fatal, "WMF Error"_cp, "Invalid %Field control found. Parsing %File."_cp},
    {msg::MetafileQueueFailed, Level::Fatal, "WMF Parser Error"_cp, "Adding record to queue failed. Parsing %File."_cp},
    {msg::ReportCommentMalformed, Level::Notify, "Report Writer Error"_cp,
     "Poorly Formed Comment String \"%Message\" at Position %Field."_cp},
    {msg::ReportUnknownProperty, Level::Notify, "Report Writer Error"_cp, "Propiedad desconocida %Message."_cp},
    {msg::ChangedElsewhereNotRead, Level::Notify, "Error al traer el Regisro"_cp,
     "Este registro fue modificado por otra estación. Los cambios serán mostrados ahora.|Error: (%ErrorText) "_cp},
};

// A number listed twice (two names for it, or one name used twice) would leave one of its entries unreachable.
consteval bool identifiersAreUnique() {
  // Compares every pair exactly once. For the 52 entries here that is 52 × 51 / 2 = 1326
  // comparisons, all evaluated by the compiler because the function is consteval.
  for (std::size_t i = 0; i < std::size(kDefaultErrors); ++i) {
    for (std::size_t j = i + 1; j < std::size(kDefaultErrors); ++j) {
      // One equal pair is enough to fail the static_assert below, so a duplicate stops the build
      // instead of hiding an entry at run time.
      if (kDefaultErrors[i].id == kDefaultErrors[j].id) return false;
    }
  }
  // An empty table would also pass, since neither loop runs.
  return true;
}
// Runs at compile time, so adding a message whose identifier is already present is caught before
// the program exists.
static_assert(identifiersAreUnique());

// The size is computed first because std::array needs it as a template argument. It is 2 bytes for
// the count plus, per entry, 5 bytes of header and lengths plus both texts. For example, NewsError
// has "NNTP Error" (10 bytes) and "%Message " (9 bytes), giving 5 + 10 + 9 = 24 bytes.
// makeErrorBlock throws if any text is over 255 bytes or if its output differs from this size.
// Because the throw happens in a consteval call, either case is a compile error.
constexpr auto kDefaultBlock = makeErrorBlock<errorBlockSize(kDefaultErrors)>(kDefaultErrors);

}  // namespace

// Views the bytes of kDefaultBlock, which has static storage, so the span stays valid for the
// whole run and needs no copy.
const std::span<const char> DEFAULTERRORS{kDefaultBlock};

}  // namespace errors
