/*
 * Offers two windows, for titles sent to SPC and titles withdrawn from it, that differ only in
 * their names and in what they ask before printing. The shared base reads the period, an optional
 * customer and the list options into one selection and passes it to the virtual imprime. Each
 * subclass asks its questions and then calls entrega_impressao_dos, which leaves the selection in
 * the shared selecao_titulos_spc and sets off a named action that prints it. The database is read
 * here just to turn a customer code into a person.
 */
#include "finance/banking/umov_emissao_titulo_spc.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/aciona_impressao_dos.h"
#include "forms/estado_consulta.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace zx::bancario {
namespace {

const QString kTelaEnviarSpc = QStringLiteral("frmmov_emissao_enviar_titulo_spc");
const QString kTituloEnviarSpc = QStringLiteral("Emissão dos Títulos Enviados ao SPC");
const QString kTelaRetirarSpc = QStringLiteral("frmmov_emissao_retirar_titulo_spc");
const QString kTituloRetirarSpc = QStringLiteral("Emissão dos Títulos Retirados ao SPC");
// Opened by name from the withdrawal window; unlike the two names above, it is not registered at
// the end of this code.
const QString kTelaCodigoRetiradaSpc =
    QStringLiteral("frmmov_contas_receber_opcao_retirada_titulo_spc");

// Holds the fields, the checks and the customer lookup for both windows. imprime is pure virtual
// and is reached from btnimprimirClick alone, so it does not run while the base is still being
// built.
class JanelaEmissaoTituloSpc : public ui::Janela {
public:
    JanelaEmissaoTituloSpc(QWidget* pai, const QString& tela, const QString& titulo)
        : ui::Janela(pai) {
        setObjectName(tela);
        setWindowTitle(titulo);
        titulo_tela_atual = titulo;
        // The key handlers and the privilege check's callback use the widgets made here, so this
        // comes before them.
        monta();
        // F4 and F3 concern the customer, so they do nothing unless the cursor is in the code box.
        // F2 works from any field.
        defineTecla(Qt::Key_F4, [this] {
            if (edtcliente_->hasFocus()) {
                sbclienteClick();
            }
        });
        defineTecla(Qt::Key_F3, [this] {
            if (edtcliente_->hasFocus()) {
                limpa_selecao_pessoa();
                abreTela(QStringLiteral("frmcad_pessoa"), this);
            }
        });
        defineTecla(Qt::Key_F2,
                    [this] { abreTela(QStringLiteral("frmcons_produto_individual"), this); });
        exige_privilegio_tela(dm->Firebird, *this, [this] { btnlimparClick(); });
    }

    // Qt deletes the child widgets in the QWidget destructor, after this class's own part is gone.
    // A late editingFinished would then run edtclienteExit on a half-destroyed window; here the
    // box still exists and can be silenced.
    ~JanelaEmissaoTituloSpc() override {
        // The code box leaving the focus as the window goes reads nothing.
        edtcliente_->blockSignals(true);
    }

protected:
    // Asks and hands the selection to the printing window.
    virtual void imprime(const SelecaoTitulosSpc& selecao) = 0;

    // The printing window's action `botao` prints the selection; a version without that window
    // says so.
    void entrega_impressao_dos(const SelecaoTitulosSpc& selecao, const char* botao,
                               const QString& acao) {
        // Stored before the action is set off, because the action takes no selection as an
        // argument, just the button's name and this window.
        selecao_titulos_spc = selecao;
        if (!aciona_impressao_dos(botao, this)) {
            mostra_mensagem(
                QStringLiteral("A função \"") + acao +
                QStringLiteral("\" ainda não está disponível nesta versão do sistema."));
        }
        restaura_tela(dm->Firebird, *this);
    }

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == edtcliente_ && evento->type() == QEvent::KeyPress &&
            recusa_tecla_numerica(static_cast<QKeyEvent*>(evento))) {
            return true;
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    void monta() {
        auto* layout = new QVBoxLayout(this);
        auto* gbopcao = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
        auto* grade = new QGridLayout(gbopcao);
        edtdata_inicial_ = campo_janela(gbopcao, "edtdata_inicial");
        edtdata_final_ = campo_janela(gbopcao, "edtdata_final");
        auto* periodo = new QHBoxLayout;
        periodo->addWidget(edtdata_inicial_);
        periodo->addWidget(new QLabel(QStringLiteral("à"), gbopcao));
        periodo->addWidget(edtdata_final_);
        periodo->addStretch();
        grade->addWidget(new QLabel(QStringLiteral("Período"), gbopcao), 0, 0);
        grade->addLayout(periodo, 0, 1);

        cbfiltrar_cliente_ = new QCheckBox(QStringLiteral("Cliente"), gbopcao);
        cbfiltrar_cliente_->setObjectName(QStringLiteral("cbfiltrar_cliente"));
        sbcliente_ = new QToolButton(gbopcao);
        sbcliente_->setObjectName(QStringLiteral("sbcliente"));
        sbcliente_->setText(QStringLiteral("..."));
        sbcliente_->setToolTip(QStringLiteral("Consulta"));
        // A click on the button leaves the focus in the code box, so edtclienteExit does not run,
        // and perhaps refuse a half-typed code, before the lookup opens.
        sbcliente_->setFocusPolicy(Qt::NoFocus);
        edtcliente_ = campo_janela(gbopcao, "edtcliente");
        edtcliente_->setAlignment(Qt::AlignRight);
        mantem_somente_digitos(edtcliente_);
        edtnome_cliente_ = campo_janela(gbopcao, "edtnome_cliente", true);
        edtnome_cliente_->setEnabled(false);
        auto* cliente = new QHBoxLayout;
        cliente->addWidget(sbcliente_);
        cliente->addWidget(edtcliente_);
        cliente->addWidget(edtnome_cliente_, 1);
        grade->addWidget(cbfiltrar_cliente_, 1, 0);
        grade->addLayout(cliente, 1, 1);
        layout->addWidget(gbopcao);

        auto* opcoes = new QHBoxLayout;
        auto* gblistar = new QGroupBox(QStringLiteral("Listar"), this);
        cblistar_titulos_impressos_ =
            new QCheckBox(QStringLiteral("Listar os Títulos já Impressos"), gblistar);
        cblistar_titulos_impressos_->setObjectName(QStringLiteral("cblistar_titulos_impressos"));
        (new QVBoxLayout(gblistar))->addWidget(cblistar_titulos_impressos_);
        auto* gbordem = new QGroupBox(QStringLiteral("Ordem"), this);
        cbordem_numerica_ = new QCheckBox(QStringLiteral("Numérica"), gbordem);
        cbordem_numerica_->setObjectName(QStringLiteral("cbordem_numerica"));
        cbordem_alfabetica_ = new QCheckBox(QStringLiteral("Alfabética"), gbordem);
        cbordem_alfabetica_->setObjectName(QStringLiteral("cbordem_alfabetica"));
        auto* lordem = new QVBoxLayout(gbordem);
        lordem->addWidget(cbordem_numerica_);
        lordem->addWidget(cbordem_alfabetica_);
        opcoes->addWidget(gblistar);
        opcoes->addWidget(new QGroupBox(QStringLiteral("Agrupar por"), this));
        opcoes->addWidget(gbordem);
        layout->addLayout(opcoes);

        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(botao_janela(this, "btnimprimir", QStringLiteral("Imprimir"),
                                       [this] { btnimprimirClick(); }));
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"),
                                       [this] { btnlimparClick(); }));
        botoes->addWidget(
            botao_janela(this, "btnSair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        connect(cbfiltrar_cliente_, &QCheckBox::clicked, this,
                [this] { cbfiltrar_clienteClick(); });
        connect(sbcliente_, &QToolButton::clicked, this,
                [this] { executa([this] { sbclienteClick(); }); });
        connect(edtcliente_, &QLineEdit::editingFinished, this,
                [this] { executa([this] { edtclienteExit(); }); });
        // Each box clears just the other one, so both may end up unticked; btnimprimirClick then
        // passes numerica as false, the same as for alphabetical.
        connect(cbordem_numerica_, &QCheckBox::clicked, this, [this](bool marcada) {
            if (marcada) {
                cbordem_alfabetica_->setChecked(false);
            }
        });
        connect(cbordem_alfabetica_, &QCheckBox::clicked, this, [this](bool marcada) {
            if (marcada) {
                cbordem_numerica_->setChecked(false);
            }
        });
    }

    // Visibility follows the checkbox, so this has to be called after each change of it, whether
    // by a click or by code.
    void mostraCliente() {
        for (QWidget* w : {static_cast<QWidget*>(sbcliente_), static_cast<QWidget*>(edtcliente_),
                           static_cast<QWidget*>(edtnome_cliente_)}) {
            w->setVisible(cbfiltrar_cliente_->isChecked());
        }
    }

    // The row is shown before it gets the focus, which a hidden widget cannot take. Unticking
    // leaves the code in the hidden box, and btnimprimirClick does not read it then.
    void cbfiltrar_clienteClick() {
        mostraCliente();
        if (cbfiltrar_cliente_->isChecked()) {
            edtcliente_->setFocus();
        }
    }

    void btnlimparClick() {
        // Emptied before it hides, the code box has nothing to read as it loses the focus.
        for (QLineEdit* e : {edtdata_inicial_, edtdata_final_, edtcliente_, edtnome_cliente_}) {
            e->clear();
        }
        // setChecked does not emit clicked, so cbfiltrar_clienteClick does not run and the row has
        // to be hidden by the call that follows.
        cbfiltrar_cliente_->setChecked(false);
        mostraCliente();
        cblistar_titulos_impressos_->setChecked(false);
        cbordem_numerica_->setChecked(false);
        cbordem_alfabetica_->setChecked(true);
        edtdata_inicial_->setFocus();
    }

    // The person of that code on the main connection: code, name and customer flag.
    struct PessoaSpc {
        int codigo = 0;
        QString nome;
        bool cliente = false;
    };
    static std::optional<PessoaSpc> le_pessoa_spc(int codigo) {
        // codigoDigitado gives 0 for an empty or unreadable box, so that case ends here as
        // "nobody" without a query.
        if (codigo <= 0) {
            return std::nullopt;
        }
        db::Statement qrycliente(
            dm->Firebird,
            "SELECT CADASTRO, NOME, TIPO_CLIENTE FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        qrycliente.param("CADASTRO") = codigo;
        qrycliente.execute();
        if (!qrycliente.next()) {
            return std::nullopt;
        }
        // The trims drop padding around the stored text, so a type held as "2 " still counts as a
        // customer.
        return PessoaSpc{
            qrycliente.fieldByName("CADASTRO").asInteger(),
            qrycliente.fieldByName("NOME").asString().trimmed(),
            qrycliente.fieldByName("TIPO_CLIENTE").asString().trimmed() == QLatin1String("2")};
    }

    // The typed code read as a number, leading zeros and all; 0 when it is none.
    int codigoDigitado() const {
        bool ok = false;
        // The zero in front lets an empty box convert to 0: "" gives 0 and "0042" becomes "00042"
        // and gives 42. A number beyond int, such as 99999999999, fails the conversion and also
        // ends as 0.
        const int codigo = (QStringLiteral("0") + edtcliente_->text().trimmed()).toInt(&ok);
        return ok ? codigo : 0;
    }

    // Three outcomes: a customer fills the name; a person who is not one empties both boxes and is
    // named in a message; an unknown or empty code empties them without a word. The typed code
    // itself is left as it was when accepted.
    void edtclienteExit() {
        const std::optional<PessoaSpc> p = le_pessoa_spc(codigoDigitado());
        if (p && p->cliente) {
            edtnome_cliente_->setText(p->nome);
            return;
        }
        edtcliente_->clear();
        edtnome_cliente_->clear();
        if (p) {
            mostra_mensagem(p->nome +
                            QStringLiteral(" não está configurado como Cliente. Verifique..."));
        }
    }

    void sbclienteClick() {
        texto_retorno = edtnome_cliente_->text();
        // Zeroed so that closing the lookup without a choice can be told from choosing: the test
        // after abreTela then leaves both boxes untouched.
        codigo_retorno = 0;
        consulta_clientes = true;
        // These flags are shared between windows and keep their last value, so the other kinds are
        // switched off explicitly to leave customers as the one kind asked for.
        consulta_fornecedores = consulta_vendedores = consulta_funcionarios =
            consulta_transportadoras = consulta_convenios = false;
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_pessoa"), this);
        if (codigo_retorno <= 0) {
            return;
        }
        // The chosen code is read again, so the code and name shown come from the same row. If
        // that row cannot be found, both boxes are emptied.
        const std::optional<PessoaSpc> p = le_pessoa_spc(codigo_retorno);
        edtcliente_->setText(p ? QString::number(p->codigo) : QString());
        edtnome_cliente_->setText(p ? p->nome : QString());
    }

    // Fills a local selection and stops at the first missing field with the focus on it, so a
    // refused print leaves the shared selection of an earlier one as it was.
    void btnimprimirClick() {
        SelecaoTitulosSpc f;
        const auto inicial = ui::leData(edtdata_inicial_->text().trimmed());
        if (!inicial) {
            mostra_mensagem(QStringLiteral("Data Inicial não Informado ou Inválido. Verifique..."));
            edtdata_inicial_->setFocus();
            return;
        }
        const auto final = ui::leData(edtdata_final_->text().trimmed());
        if (!final) {
            mostra_mensagem(QStringLiteral("Data Final não Informado ou Inválido. Verifique..."));
            edtdata_final_->setFocus();
            return;
        }
        f.inicial = *inicial;
        f.final = *final;
        if (cbfiltrar_cliente_->isChecked()) {
            // The code box is read again and the name box is not consulted, so the customer
            // printed is the one whose code stands there now. Without the tick, f.cliente keeps
            // its default.
            const std::optional<PessoaSpc> p = le_pessoa_spc(codigoDigitado());
            if (!p) {
                mostra_mensagem(
                    QStringLiteral("Cliente não Informado. Preencha o Campo para Continuar..."));
                edtcliente_->setFocus();
                return;
            }
            f.cliente = p->codigo;
        }
        f.impressos = cblistar_titulos_impressos_->isChecked();
        f.numerica = cbordem_numerica_->isChecked();
        imprime(f);
    }

    QLineEdit *edtdata_inicial_ = nullptr, *edtdata_final_ = nullptr, *edtcliente_ = nullptr,
              *edtnome_cliente_ = nullptr;
    QCheckBox *cbfiltrar_cliente_ = nullptr, *cblistar_titulos_impressos_ = nullptr,
              *cbordem_numerica_ = nullptr, *cbordem_alfabetica_ = nullptr;
    QToolButton* sbcliente_ = nullptr;
};

// Adds nothing but a confirmation before the hand-over.
class Tfrmmov_emissao_enviar_titulo_spc : public JanelaEmissaoTituloSpc {
public:
    explicit Tfrmmov_emissao_enviar_titulo_spc(QWidget* pai)
        : JanelaEmissaoTituloSpc(pai, kTelaEnviarSpc, kTituloEnviarSpc) {}

protected:
    void imprime(const SelecaoTitulosSpc& f) override {
        if (!mostra_confirmacao(
                QStringLiteral("Desejas Realmente Imprimir os Títulos Enviados ao SPC ?"))) {
            return;
        }
        // The first text picks the action to set off; the second appears only in the message shown
        // when that action cannot be run.
        entrega_impressao_dos(f, "btnenviar_titulo_spc_por_periodo",
                              QStringLiteral("Enviar Título SPC por Período"));
    }
};

// Asks twice: first a confirmation, then a withdrawal code in a dialog of its own. Giving up at
// either point returns before the shared selection is touched.
class Tfrmmov_emissao_retirar_titulo_spc : public JanelaEmissaoTituloSpc {
public:
    explicit Tfrmmov_emissao_retirar_titulo_spc(QWidget* pai)
        : JanelaEmissaoTituloSpc(pai, kTelaRetirarSpc, kTituloRetirarSpc) {}

protected:
    void imprime(const SelecaoTitulosSpc& f) override {
        if (!mostra_confirmacao(
                QStringLiteral("Desejas Realmente Imprimir os Títulos Retirados ao SPC ?"))) {
            return;
        }
        // Without a code chosen (or the dialog at all) there is nothing to print; the dialog
        // also sets imprime_valor_recebido_parcial.
        texto_retorno.clear();
        // The dialog answers through texto_retorno, which the customer lookup also writes. It is
        // emptied just before, as a name left there, say from an earlier sbclienteClick, would
        // otherwise pass for a chosen code.
        abreTela(kTelaCodigoRetiradaSpc, this);
        if (texto_retorno.trimmed().isEmpty()) {
            return;
        }
        // The code is not part of the selection: it is still in texto_retorno when the action
        // starts, so nothing may overwrite that text between the dialog and this call.
        entrega_impressao_dos(f, "btnretirar_titulo_spc_por_periodo",
                              QStringLiteral("Retirar Título SPC por Período"));
    }
};

}  // namespace

// Each name gets a factory that builds a new window per call and gives its ownership to the
// caller. The names are also the windows' object names, passed on through the subclass
// constructors.
void registra_telas_emissao_titulo_spc() {
    registerScreen(kTelaEnviarSpc, kTituloEnviarSpc, [](QWidget* pai) {
        return std::make_unique<Tfrmmov_emissao_enviar_titulo_spc>(pai);
    });
    registerScreen(kTelaRetirarSpc, kTituloRetirarSpc, [](QWidget* pai) {
        return std::make_unique<Tfrmmov_emissao_retirar_titulo_spc>(pai);
    });
}

}  // namespace zx::bancario
