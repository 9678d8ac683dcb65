// The purchase invoice's question before an import: a purchase order or a goods receipt.

#include "registrations/consultas/consultas_documentos.h"

#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/ui/janela.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zx::consultas {
namespace {

class Tfrmmov_nota_fiscal_compra_importacao : public ui::Janela {
public:
    explicit Tfrmmov_nota_fiscal_compra_importacao(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_nota_fiscal_compra_importacao"));
        setWindowTitle(QStringLiteral("Tipo de Importação"));
        titulo_tela_atual = windowTitle();
        texto_retorno.clear();
        auto* grupo = new QGroupBox(QStringLiteral(" Tipo de Importação "), this);
        grupo->setObjectName(QStringLiteral("rgtipo_importacao"));
        auto* g = new QVBoxLayout(grupo);
        opcoes_ = new QButtonGroup(this);
        const char* nomes[] = {"rbpedido_compra", "rbrecebimento_mercadoria"};
        const QString rotulos[] = {QStringLiteral("Pedido de Compra"), QStringLiteral("Recebimento de Mercadoria")};
        for (int i = 0; i < 2; ++i) {
            auto* r = new QRadioButton(rotulos[i], grupo);
            r->setObjectName(QString::fromLatin1(nomes[i]));
            opcoes_->addButton(r, i);
            g->addWidget(r);
        }
        auto* btnselecionar = new QPushButton(QStringLiteral("Selecionar"), this);
        btnselecionar->setObjectName(QStringLiteral("btnselecionar"));
        auto* btnsair = new QPushButton(QStringLiteral("Sair"), this);
        btnsair->setObjectName(QStringLiteral("btnsair"));
        for (auto* b : {btnselecionar, btnsair}) {
            b->setAutoDefault(false);
        }
        connect(btnselecionar, &QPushButton::clicked, this, [this] { executa([this] { btnselecionarClick(); }); });
        connect(btnsair, &QPushButton::clicked, this, [this] { btnsairClick(); });
        defineTecla(Qt::Key_Escape, [this] { btnsairClick(); });
        auto* l = new QVBoxLayout(this);
        l->addWidget(grupo);
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(btnselecionar);
        botoes->addWidget(btnsair);
        l->addLayout(botoes);
    }

    void btnselecionarClick() {
        switch (opcoes_->checkedId()) {
            case 0: texto_retorno = QStringLiteral("Pedido Compra"); break;
            case 1: texto_retorno = QStringLiteral("Recebimento Mercadoria"); break;
            default:
                mostra_mensagem(QStringLiteral("Nenhuma Opção de Importação foi Selecionada. Verifique..."));
                return;
        }
        accept();
    }

    void btnsairClick() {
        texto_retorno.clear();
        reject();
    }

private:
    QButtonGroup* opcoes_;
};

}  // namespace

void registra_tipo_importacao_compra() {
    registerScreen(QStringLiteral("frmmov_nota_fiscal_compra_importacao"), QStringLiteral("Tipo de Importação"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_nota_fiscal_compra_importacao>(pai);
                   });
}

}  // namespace zx::consultas
