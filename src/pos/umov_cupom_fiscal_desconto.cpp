#include "pos/umov_cupom_fiscal_desconto.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"
#include "pos/usenha_prevencao_frente_caixa.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace zx {

JanelaValorCupom::JanelaValorCupom(const QString& nome_form, const QString& titulo,
                                   const QString& rotuloPercentual, const QString& rotuloValor,
                                   TrocaPagamento troca, double TrocaPagamento::*percentual,
                                   double TrocaPagamento::*valor, double sinal, QWidget* pai)
    : JanelaPagamentoFrenteCaixa(nome_form, std::move(troca), pai),
      percentual_(percentual),
      valor_(valor),
      sinal_(sinal) {
    setWindowTitle(titulo);
    JanelaFrenteCaixa& janela = *this;
    const auto edit = [&janela](const char* nome) {
        auto* e = new QLineEdit(&janela);
        e->setObjectName(QLatin1String(nome));
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    struct {
        QLineEdit* percentual;
        QLineEdit* valor;
        QLineEdit* total;
        QPushButton* ok;
        QPushButton* sair;
    } c{edit("edtpercentual"), edit("edtvalor"), edit("edttotal"), nullptr, nullptr};
    c.total->setReadOnly(true);
    c.ok = new QPushButton(QStringLiteral("OK"), &janela);
    c.ok->setObjectName(QStringLiteral("btnok"));
    c.sair = new QPushButton(QStringLiteral("Sair"), &janela);
    c.sair->setObjectName(QStringLiteral("btnsair"));
    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(rotuloPercentual), 0, 0);
    grade->addWidget(c.percentual, 0, 1);
    grade->addWidget(new QLabel(rotuloValor), 1, 0);
    grade->addWidget(c.valor, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Total ")), 2, 0);
    grade->addWidget(c.total, 2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {c.ok, c.sair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    auto* l = new QVBoxLayout(&janela);
    l->addLayout(grade);
    l->addLayout(botoes);
    janela.campo_valor(c.percentual);
    janela.campo_valor(c.valor);
    connect(c.ok, &QPushButton::clicked, this, [this] { executa([this] { btnokClick(); }); });
    connect(c.sair, &QPushButton::clicked, this, &QDialog::reject);
    edtpercentual = c.percentual;
    edtvalor = c.valor;
    edttotal = c.total;
    btnok = c.ok;
    btnsair = c.sair;
}

double JanelaValorCupom::le(QLineEdit* campo) {
    return ui::leNumero(campo->text()).value_or(0.0);
}

void JanelaValorCupom::showEvent(QShowEvent* evento) {
    JanelaFrenteCaixa::showEvent(evento);
    if (!preparada_) {
        preparada_ = true;
        executa([this] { FormShow(); });
    }
}

void JanelaValorCupom::FormShow() {
    edttotal->setText(ui::formataNumero(troca_.valor_total_documento, 2, true));
    edtpercentual->setText(ui::formataNumero(troca_.*percentual_, 2, true));
    edtvalor->setText(ui::formataNumero(troca_.*valor_, 2, true));
    edtpercentual->setFocus();
}

void JanelaValorCupom::edtvalorExit() {
    const double base = troca_.valor_total_documento;
    const auto valor = ui::leNumero(edtvalor->text());
    if (!valor || base == 0) {
        edtpercentual->clear();
    } else {
        edtpercentual->setText(
            ui::formataNumero(arredonda_valor(*valor / base * 100.0, 2), 2, true));
    }
    mostra_total();
}

void JanelaValorCupom::mostra_total() {
    edttotal->setText(
        ui::formataNumero(troca_.valor_total_documento + sinal_ * le(edtvalor), 2, true));
}

void JanelaValorCupom::devolve(double percentual, double valor) {
    troca_.*percentual_ = percentual;
    troca_.*valor_ = valor;
    confirma();
}

bool JanelaValorCupom::eventFilter(QObject* alvo, QEvent* evento) {
    if ((alvo == edtpercentual || alvo == edtvalor) && evento->type() == QEvent::FocusOut) {
        executa([this, alvo] { alvo == edtpercentual ? edtpercentualExit() : edtvalorExit(); });
    }
    return JanelaPagamentoFrenteCaixa::eventFilter(alvo, evento);
}

bool autoriza_desconto_frente_caixa() {
    senha_prevencao_confirmada = false;
    return pede_senha_prevencao_frente_caixa();
}

namespace {

double desconto_coluna_empresa(const char* coluna) {
    const db::Field* f = dm_frente_caixa && dm_frente_caixa->qryempresa.active() &&
                                 !dm_frente_caixa->qryempresa.isEmpty()
                             ? dm_frente_caixa->qryempresa.findField(coluna)
                             : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

QString desconto_texto_empresa(const char* coluna) {
    const db::Field* f = dm_frente_caixa && dm_frente_caixa->qryempresa.active() &&
                                 !dm_frente_caixa->qryempresa.isEmpty()
                             ? dm_frente_caixa->qryempresa.findField(coluna)
                             : nullptr;
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

}  // namespace

Tfrmmov_cupom_fiscal_desconto::Tfrmmov_cupom_fiscal_desconto(TrocaPagamento troca, QWidget* pai)
    : JanelaValorCupom(QStringLiteral("frmmov_cupom_fiscal_desconto"),
                       QStringLiteral("Desconto do Cupom Fiscal"), QStringLiteral("Desconto  %"),
                       QStringLiteral("Desconto  R$"), std::move(troca),
                       &TrocaPagamento::percentual_desconto_item,
                       &TrocaPagamento::valor_desconto_item, -1, pai) {}

void Tfrmmov_cupom_fiscal_desconto::edtpercentualExit() {
    const double base = troca_.valor_total_documento;
    const auto percentual = ui::leNumero(edtpercentual->text());
    if (!percentual || base == 0) {
        edtpercentual->clear();
        edtvalor->clear();
    } else {
        // The percent shown is the one the rounded value really gives.
        const double valor = arredonda_valor(*percentual / 100.0 * base, 2);
        edtvalor->setText(ui::formataNumero(valor, 2, true));
        edtpercentual->setText(
            ui::formataNumero(arredonda_valor(valor / base * 100.0, 2), 2, true));
    }
    mostra_total();
}

bool desconto_permitido_frente_caixa(double percentual, int cliente) {
    if (desconto_texto_empresa("UTILIZA_LIMITE_DESCONTO_VENDA") != QLatin1String("2")) {
        return true;
    }
    double limite = desconto_coluna_empresa("PERCENTUAL_LIMITE_DESCONTO");
    if (desconto_texto_empresa("USA_DESCONTO_CLIENTE_VENDA") == QLatin1String("2")) {
        db::Statement st(
            obtem_conexao_frente_caixa(),
            "SELECT CLI_PERCENTUAL_DESCONTO_VENDA FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = cliente;
        st.execute();
        const double do_cliente = st.next() && !st.field(0).isNull() ? st.field(0).asDouble() : 0.0;
        if (do_cliente > 0) {
            limite = do_cliente;
        }
    }
    if (arredonda_valor(limite, 2) >= arredonda_valor(percentual, 2)) {
        return true;
    }
    mostra_mensagem(
        QStringLiteral("Percentual de Desconto Máximo na Venda Atingido. Verifique com o "
                       "Administrador do Sistema..."));
    return autoriza_desconto_frente_caixa();
}

void Tfrmmov_cupom_fiscal_desconto::btnokClick() {
    const double percentual = le(edtpercentual);
    const double valor = le(edtvalor);
    if (percentual < 0) {
        edtpercentual->setFocus();
        mostra_mensagem(
            QStringLiteral("Percentual do Desconto não pode ser Menor que Zero. Verifique..."),
            true);
    }
    if (percentual >= 100 || valor >= troca_.valor_total_documento) {
        edtpercentual->setFocus();
        mostra_mensagem(
            QStringLiteral("Percentual de Desconto deve ser Menor que 100 %. Verifique..."), true);
    }
    if (valor < 0) {
        edtvalor->setFocus();
        mostra_mensagem(
            QStringLiteral("Valor do Desconto não pode ser Menor que Zero. Verifique..."), true);
    }
    if (!desconto_permitido_frente_caixa(percentual, troca_.cliente_selecionado)) {
        edtpercentual->setFocus();
        return;
    }
    devolve(percentual, valor);
}

}  // namespace zx
