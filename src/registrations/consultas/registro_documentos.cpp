/*
 * Registers the document lookups, each with the factory its member carries, then the product
 * choice, the prices by supplier and the purchase import kind.
 */
#include "registrations/consultas/consultas_documentos.h"

#include "app/registro_telas.h"
#include "registrations/consultas/busca_produto.h"

#include <QDialog>

namespace zx::consultas {

void registra_telas_documentos() {
    for (const auto& m : membros_documentos()) {
        registerScreen(m.consulta.tela, m.consulta.titulo, m.fabrica_consulta);
    }
    registra_consulta_produto_selecionar();
    registra_consulta_preco_fornecedor();
    registra_tipo_importacao_compra();
}

}  // namespace zx::consultas
