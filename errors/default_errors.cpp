#include "errors/default_errors.h"

#include "errors/error_block.h"
#include "runtime/values/text.h"

namespace errors {
namespace {

using runtime::operator""_cp;

// In the order the table has always been stored; identifiers are unique, so the order decides nothing.
constexpr ErrorText kDefaultErrors[] = {
    {30, Level::Notify, "Clave Inválida"_cp,
     "%File : Clave inválida. Clave debe ser reconstruida."_cp},
    {29, Level::Fatal, "Clave no fue reconstruida"_cp,
     "Error: (%ErrorText) reparando clave para tabla: %File."_cp},
    {12, Level::Fatal, "Error en creación de Tabla"_cp,
     "Error: (%ErrorText) creando %File."_cp},
    {27, Level::Notify, "Procedimiento no definido"_cp,
     "El Procedimiento %Message no fue definido."_cp},
    {19, Level::Notify, "Error en Rango"_cp,
     "El valor de %Field debe ser menor que %Message."_cp},
    {20, Level::Notify, "Error de Rango"_cp,
     "El valor de %Field debe ser mayor que %Message."_cp},
    {18, Level::Notify, "Error de Rango"_cp,
     "El valor de %Field debe ser entre %Message."_cp},
    {16, Level::Notify, "Error en Contenido de campo"_cp,
     "El valor de %Field debe existir en tabla %Message."_cp},
    {34, Level::Notify, "Error de Integridad Referencial (Actualización)"_cp,
     "Este registro esta siendo referenciado desde la tabla %File. Los campo(s) linkeado(s) fueron "
     "configurados para que no permitan el cambio (RESTRICT en DCT) y serán vueltos a su valor "
     "original."_cp},
    {33, Level::Notify, "Error de Integridad Referencial (Borrado)"_cp,
     "Este registro esta siendo referenciado desde la tabla %File. Este registro no puede ser "
     "eliminado mientras exista esta referencia."_cp},
    {4, Level::Notify, "Error en Agregar"_cp,
     "Un error fue experimentado durante la creación del registro. Error: %ErrorText."_cp},
    {7, Level::Notify, "Registro no fue Actualizado"_cp,
     "El registro puede haber sido fue modificado por otra estación."_cp},
    {8, Level::Notify, "Registro no Actualizado"_cp,
     "Este registro fue modificado por otra estación. Los cambios serán mostrados ahora. Use el "
     "botón Ditto or Ctrl+' para restaurar sus cambios."_cp},
    {37, Level::User, "Error al Actualizar"_cp,
     "Un error se ha producido al grabar el registro. ¿Desea intentar grabarlo nuevamente?"_cp},
    {36, Level::User, "Error en Borrar Registro"_cp,
     "Un error fue experimentado al borrar el registro. ¿Desea intentar borrar nuevamente?"_cp},
    {23, Level::Notify, "Pedido Inválido"_cp,
     "Esta Ficha no puede ser usada para insertar un registro"_cp},
    {41, Level::Notify, "Pedido Inválido"_cp,
     "Esta Ficha no puede ser usada para Actualizar un registro"_cp},
    {14, Level::Notify, "Pedido Inválido"_cp,
     "Esta Ficha no puede ser usada para Borrar un registro"_cp},
    {10, Level::User, "Cambios no seran Realizados!"_cp,
     "¿Desea Ud.cancelar?"_cp},
    {15, Level::Notify, "Error Clave Duplicada"_cp,
     "Agregar este registro crea una clave duplicada para la clave: %Message"_cp},
    {35, Level::User, "Error AutoNumeración"_cp,
     "Los intentos para numerar automaticamente han fallado. Error: %ErrorText. ¿ Intentar nuevamente?"_cp},
    {21, Level::Notify, "Error Carga Archivo"_cp,
     "Archivo %File no pudo cargarse.  Error: %ErrorText."_cp},
    {39, Level::User, "Comienzo de Archivo"_cp,
     "El comienzo del archivo fue encontrado. ¿ Desea comenzar nuevamente desde el final del archivo?"_cp},
    {40, Level::User, "Error Fin de Archivo"_cp,
     "El fin de Archivo fue encontrado . ¿ Desea comenzar nuevamente desde el comienzo ?"_cp},
    {6, Level::Notify, "Error de Acceso"_cp,
     "El Archivo %File no puede ser cerrado.  Error: %ErrorText."_cp},
    {26, Level::Fatal, "Error de Acceso"_cp,
     "Archivo (%File) no pudo ser abierto.  Error: %ErrorText."_cp},
    {28, Level::Notify, "Registro no fue Actualizado"_cp,
     "Un error (%ErrorText) fue experimentado al realizar cambioses to the %File file."_cp},
    {13, Level::Notify, "Registro no fue Borrado"_cp,
     "Un error (%ErrorText) fue experimentado al borrar del Archivo %File ."_cp},
    {11, Level::User, "Confirmar Borrado"_cp,
     "¿ Está seguro que desea eliminar el registro seleccionado?"_cp},
    {38, Level::User, "Guardar Registro"_cp,
     "¿ Desea guardar los cambios?"_cp},
    {24, Level::Notify, "Transacción Cancelada"_cp,
     "Error: (%ErrorText) al intentar enmarcar una transacción sobre tabla %File."_cp},
    {1, Level::Notify, "Error de Retribución"_cp,
     "Error: (%ErrorText) al intentar acceder al registro de tabla %File .  Regresando a ventana previa."_cp},
    {43, Level::Notify, "Error al Abrir Vista"_cp,
     "Error: (%ErrorText) al intentar abrir la vista (VIEW) actual. Filtros y Rangos serán ignorados."_cp},
    {3, Level::User, "Registro Agregado"_cp,
     "Refistro agregado al archivo. ¿ Desea agregar otro ?"_cp},
    {31, Level::Notify, "Registro NO leido"_cp,
     "Un registro bloqueado por otra terminal fue encontrado al leer de tabla %File ."_cp},
    {5, Level::Notify, "¿Agregar nuevo registro?"_cp,
     "Registro no encontrado, ¿desea agregar una nuevo?"_cp},
    {17, Level::Notify, "Error en Valor"_cp,
     "El valor del campo %Field debe estar en esta lista : %Message."_cp},
    {25, Level::Notify, "No hay Registros"_cp,
     "No se encontraron registros disponibles para procesar."_cp},
    {2, Level::Notify, "Acceso Denegado"_cp,
     "No pudo obtener acceso de escritura en Tabla %File"_cp},
    {42, Level::Program, "Error de Uso"_cp,
     "Se ha intentado utilizar la tabla (%File) antes de estar ABIERTA"_cp},
    {44, Level::Notify, "Columna no soportada en QBE"_cp,
     "La columna salbada en el QBE , %Field no es soportado."_cp},
    {45, Level::Notify, "Error SMTP"_cp,
     "Ha ocurrido el siguiente Error SMTP: %Message "_cp},
    {46, Level::Notify, "NNTP Error"_cp,
     "%Message "_cp},
    {47, Level::Notify, "Error Winsock "_cp,
     "%Message "_cp},
    {49, Level::Fatal, "WMF Error"_cp,
     "El Archivo %File no es un WMF Valido."_cp},
    {22, Level::Fatal, "WMF Error"_cp,
     "La lectura del siguiente registro de %File ha fallado."_cp},
    {51, Level::Fatal, "WMF Error"_cp,
     "No se ha encontrado el campo %Field en el Archivo %File."_cp},
    {50, Level::Fatal, "WMF Error"_cp,
     "Invalid %Field control found. Parsing %File."_cp},
    {48, Level::Fatal, "WMF Parser Error"_cp,
     "Adding record to queue failed. Parsing %File."_cp},
    {52, Level::Notify, "Report Writer Error"_cp,
     "Poorly Formed Comment String \"%Message\" at Position %Field."_cp},
    {53, Level::Notify, "Report Writer Error"_cp,
     "Propiedad desconocida %Message."_cp},
    {9, Level::Notify, "Error al traer el Regisro"_cp,
     "Este registro fue modificado por otra estación. Los cambios serán mostrados ahora.|Error: (%ErrorText) "_cp},
};

constexpr auto kDefaultBlock = makeErrorBlock<errorBlockSize(kDefaultErrors)>(kDefaultErrors);

}  // namespace

const std::span<const char> DEFAULTERRORS{kDefaultBlock};

}  // namespace errors
