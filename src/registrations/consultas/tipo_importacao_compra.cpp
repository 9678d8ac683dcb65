// The purchase invoice's question before an import: a purchase order or a goods receipt.

#include "registrations/consultas/consultas_documentos.h"

#include "app/registro_telas.h"
#include "forms/tipo_importacao.h"

#include <QDialog>

namespace zx::consultas {
namespace {

// A window with two options and no behaviour of its own: the constructor hands the base class the
// screen name and, for each option, a control name and two texts.
class Tfrmmov_nota_fiscal_compra_importacao : public forms::JanelaTipoImportacao {
public:
    explicit Tfrmmov_nota_fiscal_compra_importacao(QWidget* pai)
        : forms::JanelaTipoImportacao(
              pai, QStringLiteral("frmmov_nota_fiscal_compra_importacao"),
              {{"rbpedido_compra", QStringLiteral("Pedido de Compra"), QStringLiteral("Pedido Compra")},
               {"rbrecebimento_mercadoria", QStringLiteral("Recebimento de Mercadoria"),
                QStringLiteral("Recebimento Mercadoria")}},
              1) {}
};

}  // namespace

void registra_tipo_importacao_compra() {
    // The same screen name is given to the base class in the window's constructor; a rename has to
    // change both.
    registerScreen(QStringLiteral("frmmov_nota_fiscal_compra_importacao"), QStringLiteral("Tipo de Importação"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       // Each opening makes a new window, which the caller owns through the
                       // returned pointer.
                       return std::make_unique<Tfrmmov_nota_fiscal_compra_importacao>(pai);
                   });
}

}  // namespace zx::consultas
