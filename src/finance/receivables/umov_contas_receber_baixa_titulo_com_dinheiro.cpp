/*
 * Takes a cash payment for titles in a dialog, with one window class serving both receivables and
 * payables through a Lado value. The amount owed comes in through the global valor_saldo, and
 * leaving a code or amount field looks the code up or recalculates change and balance.
 * btngravarClick checks the input again, puts the result in global session state and closes with
 * accept; the database is only read here. The globals it fills describe a payment only after an
 * accepted close, since opening the window resets just some of them.
 */
#include "finance/receivables/umov_contas_receber_baixa_titulo_com_dinheiro.h"

#include "finance/receivables/rotinas_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"
#include "sales/repasse_titulos.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace zx {
// Named, so that the library's unity batches keep these local names apart from other windows'.
namespace baixa_dinheiro_dialogo {

const QString kTitulo = QStringLiteral("Baixa dos Títulos com Dinheiro");

// What the payables' dialog does apart: its own screen, the total to pay, no percent or balance
// left, the change when the amount passes the total, and the payables' rights after a child.
struct Lado {
    // kReceber and kPagar fill these fields by position, so a field added or moved here must be
    // added or moved in both.
    const char* tela;
    const char* tela_pai;
    const char* rotulo_total;
    const char* rotulo_troco;
    // Selects the payables' behaviour at run time: blank starting date, no till account, change
    // worked out without the discount, and the parent's screen number restored after a child
    // window.
    bool pagar;
};
constexpr Lado kReceber{"frmmov_contas_receber_baixa_titulo_com_dinheiro", "frmmov_contas_receber",
                        "Total à Receber ==>", "Troco ==>", false};
constexpr Lado kPagar{"frmmov_contas_pagar_baixa_titulo_com_dinheiro", "frmmov_contas_pagar", "Total à Pagar ==>",
                      "R$ Troco ==>", true};
const QString kMascara = QStringLiteral(",0.00");

// Amount fields take digits, the comma and the keys that move or close; anything else beeps.
class SoValor : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key, returning false lets the field have it. Only key presses
    // are filtered, so text that arrives another way is caught later by numero, which reads what
    // it cannot parse as 0.
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) {
            return QObject::eventFilter(alvo, e);
        }
        const auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return false;
        default:
            break;
        }
        if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35) {
            return false;  // the window's own keys
        }
        const QString t = k->text();
        // Control combinations end here too: Ctrl+V yields a control character or no text at all,
        // so it beeps instead of pasting.
        if (t.size() == 1 && (t.at(0).isDigit() || t.at(0) == QLatin1Char(','))) {
            return false;
        }
        QApplication::beep();
        return true;
    }
};

struct Cadastro {
    int codigo = 0;
    QString descricao;
};

// Finds one row of the current company by its typed code and gives back nothing for an empty,
// non-numeric, zero or unknown code. The table name is joined into the SQL because a parameter
// cannot stand for one; the callers pass literals.
std::optional<Cadastro> le_cadastro(const char* tabela, const QString& texto) {
    // "0" before the text: an empty field reads as 0, which no row has.
    bool ok = false;
    // "12" becomes "012" and reads as 12, since toInt works in base 10 by default. An empty field
    // becomes "0" and is turned away below, and "-5" becomes "0-5", which fails to convert.
    const int codigo = (QStringLiteral("0") + texto.trimmed()).toInt(&ok);
    if (!ok || codigo <= 0) {
        return std::nullopt;
    }
    db::Statement st(dm->Firebird, std::string("SELECT CADASTRO, DESCRICAO FROM ") + tabela +
                                       " WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    if (!st.next()) {
        return std::nullopt;
    }
    return Cadastro{codigo, st.fieldByName("DESCRICAO").asString()};
}

class Tfrmmov_contas_receber_baixa_titulo_com_dinheiro : public ui::Janela {
public:
    // The object name has to be set before the opening check, which looks up the rights by it, and
    // montaTela has to run before anything that touches the field pointers.
    Tfrmmov_contas_receber_baixa_titulo_com_dinheiro(QWidget* pai, const Lado& lado) : ui::Janela(pai), lado_(lado) {
        setObjectName(QString::fromLatin1(lado_.tela));
        setWindowTitle(kTitulo);
        montaTela();
        defineTecla(Qt::Key_F2, [this] {
            abre(QStringLiteral("frmcons_produto_individual"));
            if (lado_.pagar) {
                recarregaPai();
            }
        });
        defineTecla(Qt::Key_F3, [this] { teclaCodigo(true); });
        defineTecla(Qt::Key_F4, [this] { teclaCodigo(false); });
        // The key does not go through the button, so it has to ask whether the button is enabled;
        // otherwise a user without the right to save could still do so with F10.
        defineTecla(Qt::Key_F10, [this] {
            if (btngravar_->isEnabled()) {
                btngravarClick();
            }
        });
        // Handed over as callbacks instead of being run here, so that rights and valor_saldo are
        // not read while the window is still being built.
        verificaAoMostrar([this] { return permiteAbrir(); }, [this] { btnlimparClick(); });
    }

private:
    QLineEdit* campo(const char* nome, bool leitura = false) { return campo_janela(this, nome, leitura); }

    void montaTela() {
        auto* layout = new QVBoxLayout(this);
        auto* g = new QGridLayout;
        edtconta_ = campo("edtconta");
        edtdescricao_conta_ = campo("edtdescricao_conta", true);
        edtforma_ = campo("edtforma_pagamento");
        edtdescricao_forma_ = campo("edtdescricao_forma_pagamento", true);
        edtdata_ = campo("edtdata_pagamento");
        // With this mask an empty field still gives its two slashes as text, so code that needs to
        // know whether a date was typed has to parse it and not test for an empty string.
        edtdata_->setInputMask(QStringLiteral("99/99/9999;_"));
        edttotal_ = campo("edttotal_receber", true);
        edtvalor_pago_ = campo("edtvalor_pago");
        edtpercentual_ = campo("edtpercentual_desconto");
        edtdesconto_ = campo("edtdesconto");
        edtsaldo_ = campo("edtsaldo", true);
        edttroco_ = campo("edttroco", true);
        auto* filtro = new SoValor(this);
        for (QLineEdit* e : {edtvalor_pago_, edtpercentual_, edtdesconto_}) {
            e->installEventFilter(filtro);
            e->setAlignment(Qt::AlignRight);
        }
        for (QLineEdit* e : {edttotal_, edtsaldo_, edttroco_}) {
            e->setAlignment(Qt::AlignRight);
        }
        const auto botaoConsulta = [this](const char* nome, bool conta) {
            auto* b = new QToolButton(this);
            b->setObjectName(QString::fromLatin1(nome));
            b->setText(QStringLiteral("..."));
            // Clicking the button leaves the focus in the field being edited, so the click alone
            // does not make that field fire editingFinished.
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QToolButton::clicked, this, [this, conta] { executa([this, conta] { consulta(conta); }); });
            return b;
        };
        // Grid row counter: the last widget placed in a row advances it, so a new row must keep
        // the l++ on its final addWidget.
        int l = 0;
        g->addWidget(new QLabel(QStringLiteral("Conta"), this), l, 0);
        g->addWidget(new QLabel(QStringLiteral("Descrição da Conta Bancária / Caixa"), this), l++, 2);
        g->addWidget(edtconta_, l, 0);
        g->addWidget(botaoConsulta("btnconsulta_conta", true), l, 1);
        g->addWidget(edtdescricao_conta_, l++, 2);
        g->addWidget(new QLabel(QStringLiteral("Forma Pagto"), this), l, 0);
        g->addWidget(new QLabel(QStringLiteral("Descrição da Forma de Pagamento"), this), l++, 2);
        g->addWidget(edtforma_, l, 0);
        g->addWidget(botaoConsulta("btnconsulta_forma_pagamento", false), l, 1);
        g->addWidget(edtdescricao_forma_, l++, 2);
        const auto linha = [&](const QString& rotulo, QWidget* w) {
            g->addWidget(new QLabel(rotulo, this), l, 0, 1, 2);
            g->addWidget(w, l++, 2);
        };
        linha(QStringLiteral("Data Pagamento ==>"), edtdata_);
        linha(QString::fromUtf8(lado_.rotulo_total), edttotal_);
        linha(QStringLiteral("Valor Pago ==>"), edtvalor_pago_);
        auto* desconto = new QHBoxLayout;
        auto* rotulo_percentual = new QLabel(QStringLiteral("%"), this);
        desconto->addWidget(rotulo_percentual);
        desconto->addWidget(edtpercentual_);
        desconto->addWidget(new QLabel(lado_.pagar ? QStringLiteral("Valor Desconto ==>") : QStringLiteral("Desconto ==>"),
                                       this));
        desconto->addWidget(edtdesconto_);
        g->addLayout(desconto, l++, 0, 1, 3);
        linha(QStringLiteral("Saldo ==>"), edtsaldo_);
        linha(QString::fromUtf8(lado_.rotulo_troco), edttroco_);
        layout->addLayout(g);
        // The two fields are hidden and not left out, because btnlimparClick writes to both
        // whichever side is open.
        if (lado_.pagar) {
            rotulo_percentual->setVisible(false);
            for (QLineEdit* e : {edtpercentual_, edtsaldo_}) {
                e->setVisible(false);
                e->setEnabled(false);
            }
        }
        auto* botoes = new QHBoxLayout;
        btngravar_ = botao_janela(this, "btngravar", QStringLiteral("Gravar"), [this] { btngravarClick(); });
        botoes->addWidget(btngravar_);
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        // editingFinished comes from Enter or from losing focus, not from setText, so code that
        // fills a field itself must call the matching read or compara afterwards.
        connect(edtconta_, &QLineEdit::editingFinished, this, [this] { executa([this] { leConta(); }); });
        connect(edtforma_, &QLineEdit::editingFinished, this, [this] { executa([this] { leForma(); }); });
        connect(edtvalor_pago_, &QLineEdit::editingFinished, this, [this] { executa([this] { compara(); }); });
        connect(edtdesconto_, &QLineEdit::editingFinished, this, [this] { executa([this] { compara(); }); });
        connect(edtpercentual_, &QLineEdit::editingFinished, this, [this] { executa([this] { percentual(); }); });
        edtdata_->installEventFilter(this);
    }

    // Relies on the installEventFilter call at the end of montaTela. A date that can be read is
    // left as it stands.
    bool eventFilter(QObject* alvo, QEvent* e) override {
        // A date field entered with no date in it shows today.
        if (alvo == edtdata_ && e->type() == QEvent::FocusIn && !ui::leData(edtdata_->text().trimmed())) {
            edtdata_->setText(ui::formataData(relogio().date()));
        }
        return ui::Janela::eventFilter(alvo, e);
    }

    // Decides whether the window may open and prepares the shared state. Session data is loaded
    // before the rights are checked, and a refusal returns before any payment global is touched.
    bool permiteAbrir() {
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        if (!verifica_privilegio_tela(dm->Firebird, objectName(), windowTitle())) {
            return false;
        }
        // Taken once at opening. The button then holds the answer, so a child window that changes
        // the global afterwards does not alter what may be saved here.
        btngravar_->setEnabled(permite_gravar_tela);
        conta_selecionada = 0;
        cartao_selecionado = 0;
        // btngravarClick accepts only amounts above zero, so 0 here means that no payment has been
        // confirmed yet. Descriptions, date and valor_total_documento are not reset and may still
        // hold an earlier payment's values.
        total_baixa = 0;
        valor_desconto_item = 0;
        return true;
    }

    // A child window may put its own title in the global, as permiteAbrir does for this one, so it
    // is set back once the child returns.
    void abre(const QString& tela) {
        abreTela(tela, this);
        titulo_tela_atual = windowTitle();
    }

    // Reads an amount field for calculation: empty or unreadable text counts as 0, and the result
    // is rounded so that sums and comparisons work on rounded values.
    static double numero(const QLineEdit* e) {
        return arredonda_valor(ui::leNumero(e->text().trimmed()).value_or(0));
    }

    // Puts the window in its starting state, both on opening and from "Limpar". With nothing paid
    // yet, total and balance both show valor_saldo.
    void btnlimparClick() {
        for (QLineEdit* e : {edtvalor_pago_, edtpercentual_, edtdesconto_, edttroco_}) {
            e->clear();
        }
        edtsaldo_->setText(ui::formataNumero(valor_saldo, kMascara));
        edttotal_->setText(ui::formataNumero(valor_saldo, kMascara));
        // Payables start with no date; the field then fills with today when the focus enters it.
        // Receivables show today from the start.
        edtdata_->setText(lado_.pagar ? QString() : ui::formataData(relogio().date()));
        // A fiscal-printer workstation whose till settles on its own account takes that account
        // and the company's cash form; otherwise both are typed.
        const std::optional<ContaCaixaBaixa> caixa = lado_.pagar ? std::nullopt : conta_caixa_baixa();
        for (QLineEdit* e : {edtconta_, edtforma_}) {
            // Set on every clear, in both directions, so fields locked by an earlier clear open
            // again if the till's account no longer applies. consulta relies on this flag to leave
            // them alone.
            e->setReadOnly(caixa.has_value());
            e->clear();
        }
        edtdescricao_conta_->clear();
        edtdescricao_forma_->clear();
        if (caixa) {
            edtconta_->setText(QString::number(caixa->conta));
            edtdescricao_conta_->setText(caixa->descricao_conta);
            edtforma_->setText(QString::number(caixa->forma));
            edtdescricao_forma_->setText(caixa->descricao_forma);
            edtvalor_pago_->setFocus();
            return;
        }
        edtconta_->setFocus();
    }

    // An unknown code empties the code field as well as the description, so a description never
    // stays beside a code it does not belong to.
    void leConta() {
        const auto c = le_cadastro("CAD_CONTA", edtconta_->text());
        edtconta_->setText(c ? QString::number(c->codigo) : QString());
        edtdescricao_conta_->setText(c ? c->descricao : QString());
    }

    void leForma() {
        const auto c = le_cadastro("CAD_FORMA_PAGAMENTO", edtforma_->text());
        edtforma_->setText(c ? QString::number(c->codigo) : QString());
        edtdescricao_forma_->setText(c ? c->descricao : QString());
    }

    // Lets the user pick a code in a lookup window, with globals carrying the request out and the
    // choice back; true means the account, false the payment form.
    void consulta(bool conta) {
        if ((conta ? edtconta_ : edtforma_)->isReadOnly()) {
            return;  // the till's own
        }
        filtro_relatorio.clear();
        texto_retorno = (conta ? edtdescricao_conta_ : edtdescricao_forma_)->text();
        // Cleared before opening so that leaving the lookup without a choice is seen as 0 and the
        // current code and description stay.
        codigo_retorno = 0;
        origem_dados = QStringLiteral("Servidor");
        abre(conta ? QStringLiteral("frmcons_conta") : QStringLiteral("frmcons_forma_pagamento"));
        if (codigo_retorno > 0) {
            (conta ? edtconta_ : edtforma_)->setText(QString::number(codigo_retorno));
            // Only the code is taken from the lookup; the row is read again here, so the
            // description comes from the same query as for a typed code.
            conta ? leConta() : leForma();
        }
    }

    // Serves F3 (registration window) and F4 (lookup). The focused field decides which table is
    // meant, and the keys do nothing anywhere else.
    void teclaCodigo(bool cadastro) {
        QWidget* foco = focusWidget();
        if (foco != edtconta_ && foco != edtforma_) {
            return;
        }
        const bool conta = foco == edtconta_;
        if (!cadastro) {
            consulta(conta);
            return;
        }
        abre(conta ? QStringLiteral("frmcad_conta") : QStringLiteral("frmcad_forma_pagamento"));
        // The parent's rights are loaded again for both sides, but only payables keep the screen
        // number returned.
        const int tela = carrega_privilegio_tela(dm->Firebird, QString::fromLatin1(lado_.tela_pai));
        if (lado_.pagar) {
            tela_sistema_atual = tela;
        }
    }

    // The payables' rows are audited under the desk after a window opened from here.
    void recarregaPai() {
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, QString::fromLatin1(lado_.tela_pai));
    }

    // What is handed over against what is owed; the discount counts as paid.
    void compara() {
        if (lado_.pagar) {
            // Only the money counts against what is owed; the discount is not checked.
            const double a = numero(edtvalor_pago_);
            const double t = numero(edttotal_);
            // With 100,00 owed, 120,00 shows 20,00 change whatever the discount says; an exact or
            // smaller amount blanks the field instead of showing zero.
            edttroco_->setText(a > t ? ui::formataNumero(arredonda_valor(a - t), kMascara) : QString());
            return;
        }
        const double pago = arredonda_valor(numero(edtvalor_pago_) + numero(edtdesconto_));
        const double total = numero(edttotal_);
        if (pago > total) {
            edttroco_->setText(ui::formataNumero(arredonda_valor(pago - total), kMascara));
            edtsaldo_->setText(QStringLiteral("0,00"));
        } else {
            edttroco_->setText(QStringLiteral("0,00"));
            edtsaldo_->setText(ui::formataNumero(arredonda_valor(total - pago), kMascara));
        }
    }

    // The percentage applies to the amount paid, not to the total: 10 with 90,00 paid gives a
    // discount of 9,00. An empty or unreadable percentage also blanks a discount typed by hand.
    void percentual() {
        const auto p = ui::leNumero(edtpercentual_->text().trimmed());
        edtdesconto_->setText(p ? ui::formataNumero(arredonda_valor(*p / 100 * numero(edtvalor_pago_)), kMascara)
                                : QString());
        // Filling the discount from code fires no editingFinished, so change and balance have to
        // be brought up to date here.
        compara();
    }

    // Never returns, which is what lets btngravarClick dereference its optional values right after
    // each check.
    [[noreturn]] static void recusa(QLineEdit* e, const QString& mensagem) {
        mostra_mensagem(mensagem);
        e->setFocus();
        throw Abort();
    }

    // Checks account, form, date and amount in that order and stops at the first failure. No
    // global is written until all four have passed, so a refused attempt leaves the shared state
    // as it was.
    void btngravarClick() {
        // F10 may come straight from "%": the discount it gives counts as when the field is left.
        if (focusWidget() == edtpercentual_) {
            percentual();
        }
        // Looked up again from the text, because F10 can arrive while the code is still being
        // typed and the field has not yet been read.
        const auto conta = le_cadastro("CAD_CONTA", edtconta_->text());
        if (!conta) {
            recusa(edtconta_, QStringLiteral("Conta Corrente / Caixa não Informado ou Inexistente. Verifique..."));
        }
        const auto forma = le_cadastro("CAD_FORMA_PAGAMENTO", edtforma_->text());
        if (!forma) {
            recusa(edtforma_, QStringLiteral("Forma de Pagamento não Informado ou Inexistente. Verifique..."));
        }
        const auto data = ui::leData(edtdata_->text().trimmed());
        if (!data || !data->isValid()) {
            recusa(edtdata_, QStringLiteral("Data de Pagamento não Informada ou Inválida. Verifique..."));
        }
        const double pago = numero(edtvalor_pago_);
        // Since numero gives 0 for empty or unreadable text, this one test covers a missing amount
        // as well as a zero one.
        if (!(pago > 0)) {
            recusa(edtvalor_pago_, QStringLiteral("Valor Pago não Informado ou Inválido. Verifique..."));
        }
        const double desconto = numero(edtdesconto_);
        conta_selecionada = conta->codigo;
        descricao_conta_selecionada = conta->descricao;
        cartao_selecionado = forma->codigo;
        forma_pagamento_ecf = forma->descricao;
        // The whole amount typed is handed over, change included: 120,00 paid against 100,00 owed
        // gives 120,00 here, and with 10,00 discount valor_total_documento becomes 130,00. Balance
        // and change are for display only.
        total_baixa = pago;
        valor_desconto_item = desconto;
        valor_total_documento = arredonda_valor(pago + desconto);
        data_pagamento = *data;
        // Comes last, so that whoever opened the window finds every global filled once it closes
        // as accepted.
        accept();
    }

    // Left without initial values; montaTela, called from the constructor, assigns every one of
    // them, so none may be used before it.
    QLineEdit *edtconta_, *edtdescricao_conta_, *edtforma_, *edtdescricao_forma_, *edtdata_, *edttotal_,
        *edtvalor_pago_, *edtpercentual_, *edtdesconto_, *edtsaldo_, *edttroco_;
    QPushButton* btngravar_ = nullptr;
    Lado lado_;
};

}  // namespace baixa_dinheiro_dialogo

// The lambda needs no captures because the side is a namespace constant, and the window keeps its
// own copy of it.
void registra_tela_baixa_titulo_com_dinheiro() {
    registerScreen(QStringLiteral("frmmov_contas_receber_baixa_titulo_com_dinheiro"), baixa_dinheiro_dialogo::kTitulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<baixa_dinheiro_dialogo::Tfrmmov_contas_receber_baixa_titulo_com_dinheiro>(
                           pai, baixa_dinheiro_dialogo::kReceber);
                   });
}

void registra_tela_baixa_titulo_com_dinheiro_pagar() {
    // The registered name is taken from the same constant that gives the window its object name,
    // so the screen opened and the screen whose rights are checked stay the same.
    registerScreen(QString::fromLatin1(baixa_dinheiro_dialogo::kPagar.tela), baixa_dinheiro_dialogo::kTitulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<baixa_dinheiro_dialogo::Tfrmmov_contas_receber_baixa_titulo_com_dinheiro>(
                           pai, baixa_dinheiro_dialogo::kPagar);
                   });
}

}  // namespace zx
