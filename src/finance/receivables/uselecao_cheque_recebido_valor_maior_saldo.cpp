#include "finance/receivables/uselecao_cheque_recebido_valor_maior_saldo.h"

#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/ui/janela.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace zx {
namespace selecao_cheque_maior {

const QString kTitulo = QStringLiteral("ATENÇÃO!");

struct Opcao {
    const char* nome;
    const char* legenda;
    const char* explicacao;
};
const std::array<Opcao, 3> kOpcoes{{
    {"chkjuros", "Considerar valor a maior como Juros Recebidos", "O valor a maior será lançado como juros recebidos."},
    {"chktroco", "Devolver valor a maior como Troco",
     "O valor total dos cheques será Creditado na conta e o valor a\nmaior será Debitado como troco."},
    {"chkadiantamento", "Considerar valor a maior como Adiantamento do Cliente",
     "Será aberto a tela de lançamento de adiantamento de Clientes."},
}};

class Tfrmselecao_cheque_recebido_valor_maior_saldo : public ui::Janela {
public:
    explicit Tfrmselecao_cheque_recebido_valor_maior_saldo(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmselecao_cheque_recebido_valor_maior_saldo"));
        setWindowTitle(kTitulo);
        opcao_valor_maior_saldo = 0;
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLabel(QStringLiteral("O valor total dos Cheques informado é maior que o  saldo total do(s) \n"
                                               "título(s) selecionado(s). Escolha umas das opções:"),
                                this));
        for (std::size_t i = 0; i < kOpcoes.size(); ++i) {
            auto* c = new QCheckBox(QString::fromUtf8(kOpcoes[i].legenda), this);
            c->setObjectName(QString::fromLatin1(kOpcoes[i].nome));
            caixas_[i] = c;
            l->addWidget(c);
            l->addWidget(new QLabel(QString::fromUtf8(kOpcoes[i].explicacao), this));
            connect(c, &QCheckBox::clicked, this, [this, i](bool marcada) { marca(i, marcada); });
        }
        auto* voltar = new QPushButton(QStringLiteral("&Voltar"), this);
        voltar->setObjectName(QStringLiteral("btnvoltar"));
        voltar->setAutoDefault(false);
        connect(voltar, &QPushButton::clicked, this, [this] { executa([this] { voltarClick(); }); });
        l->addWidget(voltar);
        for (const int t : {Qt::Key_Return, Qt::Key_Enter}) {
            defineTecla(t, [this] { focusNextChild(); });
        }
    }

private:
    // One box at a time: ticking one clears the others.
    void marca(std::size_t i, bool marcada) {
        for (std::size_t k = 0; k < caixas_.size(); ++k) {
            if (k != i) {
                caixas_[k]->setChecked(false);
            }
        }
        opcao_valor_maior_saldo = marcada ? static_cast<int>(i) + 1 : 0;
    }

    void voltarClick() {
        if (opcao_valor_maior_saldo == 0) {
            mostra_mensagem(QStringLiteral(
                "Nenhuma das opções foi selecionada. Favor selecionar uma opção para prosseguir."));
            caixas_[0]->setFocus();
            return;
        }
        accept();
    }

    // Closing otherwise leaves no choice, whatever box was ticked.
    void reject() override {
        opcao_valor_maior_saldo = 0;
        ui::Janela::reject();
    }

    std::array<QCheckBox*, 3> caixas_{};
};

}  // namespace selecao_cheque_maior

void registra_tela_selecao_cheque_valor_maior_saldo() {
    registerScreen(QStringLiteral("frmselecao_cheque_recebido_valor_maior_saldo"), selecao_cheque_maior::kTitulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<selecao_cheque_maior::Tfrmselecao_cheque_recebido_valor_maior_saldo>(pai);
                   });
}

}  // namespace zx
