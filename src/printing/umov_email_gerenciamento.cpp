// "Gerenciamento dos Emails": the company's queued e-mail one row per recipient, the unsent
// or the sent ones; a recipient's message sent again, or the whole message taken off the queue.

#include "printing/umov_email.h"

#include "app/udm.h"
#include "printing/botoes_janela.h"
#include "printing/grade_pacotes.h"
#include "common/envio_email.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zx::printing {
namespace {

// Lists one company's queued e-mail, one row per recipient, and lets the user resend to a
// recipient or take a whole message off the queue. Checking either radio button runs lista(),
// which rebuilds the query in provider_ and reopens cds_ behind the grid. Resending and removing
// both act on the current row of cds_, so that cursor is the state the window shares. Removal ends
// by calling lista() again. The first load happens inside the callback given to the privilege
// check, not directly in the constructor.
class Tfrmmov_email_gerenciamento : public ui::Janela {
public:
    // The order matters: the scroll callback goes first so that nothing below can fire it. The
    // model goes while cds_ still exists; left to Qt's parent-child cleanup it would be deleted
    // only after the members, holding a dataset already destroyed.
    ~Tfrmmov_email_gerenciamento() override {
        cds_.afterScroll = nullptr;
        delete modelo_;
        cds_.close();
    }

    explicit Tfrmmov_email_gerenciamento(QWidget* pai) : ui::Janela(pai), provider_(dm->Firebird, "MOV_EMAIL") {
        setObjectName(QStringLiteral("frmmov_email_gerenciamento"));
        setWindowTitle(QStringLiteral("Gerenciamento dos Emails"));
        titulo_tela_atual = windowTitle();
        cds_.setProvider(&provider_);
        auto* l = new QVBoxLayout(this);
        auto* filtros = new QHBoxLayout;
        rbnao_enviados_ = new QRadioButton(QStringLiteral("( F7 ) Filtrar os Email's não Enviados"), this);
        rbnao_enviados_->setObjectName(QStringLiteral("rbnao_enviados"));
        rbenviados_ = new QRadioButton(QStringLiteral("( F8 ) Filtrar os Email's Enviados"), this);
        rbenviados_->setObjectName(QStringLiteral("rbenviados"));
        filtros->addWidget(rbnao_enviados_);
        filtros->addWidget(rbenviados_);
        l->addLayout(filtros);
        dbemail_ = new QTableView(this);
        dbemail_->setObjectName(QStringLiteral("dbemail"));
        modelo_ = new ui::ModeloGrade(cds_, this);
        // CODIGO_CONTA, CORPO and TIPO_ENVIO_EMAIL are in the query but not shown as columns.
        // btnreenviarClick reads them from the current row, so they can't be dropped from the
        // SELECT as unused.
        modelo_->defineColunas({{"NUMERO", QStringLiteral("Número"), {}, true},
                                {"DATA", QStringLiteral("Data"), {}, true},
                                {"ASSUNTO", QStringLiteral("Assunto do Email"), {}, true},
                                {"CONTA", QStringLiteral("Conta de Email Utilizada"), {}, true},
                                {"SEQ", QStringLiteral("Seq"), {}, true},
                                {"EMAIL_DESTINO", QStringLiteral("Email de Destino"), {}, true},
                                {"EMAIL_ENVIADO", QStringLiteral("Enviado"), {}, true}});
        ui::ligaGrade(dbemail_, modelo_);
        liga_pacotes(cds_, dbemail_, reconstruindo_);
        l->addWidget(dbemail_);
        auto* botoes = new QHBoxLayout;
        botao_acao(this, botoes, "btnreenviar", QStringLiteral("Reenviar"), [this] { btnreenviarClick(); });
        btnremover_ = botao_acao(this, botoes, "btnremover", QStringLiteral("Remover"), [this] { btnremoverClick(); });
        auto* sair = botao_acao(this, botoes, "btnsair", QStringLiteral("Sair"));
        l->addLayout(botoes);
        connect(sair, &QPushButton::clicked, this, &QDialog::reject);
        connect(dbemail_, &QTableView::doubleClicked, this, [this] { executa([this] { btnreenviarClick(); }); });
        for (QRadioButton* r : {rbnao_enviados_, rbenviados_}) {
            connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
                // Switching filters toggles both buttons, one off and one on. Reacting only to the
                // one turned on runs the query once.
                if (marcado) {
                    executa([this] { lista(); });
                }
            });
        }
        // Checking a button that is already checked emits no toggled signal, so F7 or F8 on the
        // active filter does not reload the list.
        defineTecla(Qt::Key_F7, [this] { rbnao_enviados_->setChecked(true); });
        defineTecla(Qt::Key_F8, [this] { rbenviados_->setChecked(true); });
        resize(780, 420);
        exige_privilegio_tela(dm->Firebird, *this, [this] {
            // With the filter already checked no signal would come, so lista() is called directly.
            // Otherwise checking the button loads the list through its toggled handler, and
            // calling lista() as well would load it twice.
            if (rbnao_enviados_->isChecked()) {
                lista();
            } else {
                rbnao_enviados_->setChecked(true);
            }
        });
    }

    void lista() {
        const bool enviados = rbenviados_->isChecked();
        // Stays raised from the close to the final positioning; it is the same flag given to
        // liga_pacotes in the constructor.
        reconstruindo_ = true;
        cds_.close();
        // The unsent ones are few and read whole; the sent ones grow for ever.
        cds_.setPacketRecords(enviados ? 30 : -1);
        // Testing D.EMAIL_ENVIADO in the WHERE drops messages that have no recipient row, in spite
        // of the outer join. A message whose account is missing is still listed, with the account
        // columns null.
        provider_.setSql(std::string(R"sql(SELECT E.EMPRESA, E.NUMERO, E.ASSUNTO, C.NOME, C.CONTA, D.SEQ,
            D.EMAIL_DESTINO, E.DATA, D.EMAIL_ENVIADO, E.CONTA CODIGO_CONTA, E.CORPO, E.REGISTRO_EXCLUIDO,
            E.TIPO_ENVIO_EMAIL FROM MOV_EMAIL E
            LEFT OUTER JOIN CAD_EMAIL_CONFIGURACAO_CONTA C ON (C.CADASTRO = E.CONTA)
            LEFT OUTER JOIN MOV_IT_EMAIL_DESTINATARIO D ON (D.EMPRESA = E.EMPRESA AND D.NUMERO = E.NUMERO)
            WHERE E.EMPRESA = :EMPRESA AND E.REGISTRO_EXCLUIDO <> '2' AND D.EMAIL_ENVIADO = :ENVIADO
            ORDER BY E.NUMERO DESC, E.DATA DESC)sql"));
        provider_.param("EMPRESA") = empresa_atual;
        provider_.param("ENVIADO") = enviados ? QStringLiteral("Sim") : QStringLiteral("Não");
        cds_.open();
        // The query delivers the newest messages first, so the first packet of 30 sent rows holds
        // the latest ones. The local index then turns the view to ascending order, which puts the
        // newest at the bottom, where last() goes.
        cds_.addIndex("IDXNUMERO", "NUMERO;DATA");
        cds_.setIndexName("IDXNUMERO");
        ui::FonteDados::avisaMudanca(cds_);
        cds_.last();  // the newest message
        reconstruindo_ = false;
        // Removal is offered only under the unsent filter.
        btnremover_->setEnabled(!enviados);
        dbemail_->setFocus();
    }

    void btnreenviarClick() {
        // An empty list or a number below 1 returns before the question is asked, because the test
        // stops at the first true condition.
        if (cds_.isEmpty() || cds_.fieldByName("NUMERO").asInteger() < 1 ||
            !mostra_confirmacao(QStringLiteral("Deseja Reenviar o Email Selecionado ?"))) {
            return;
        }
        // Number and sequence are kept before sending, so the UPDATE marks the recipient that was
        // sent to even if the current row has moved by then.
        const int numero = cds_.fieldByName("NUMERO").asInteger();
        const int seq = cds_.fieldByName("SEQ").asInteger();
        mostra_progresso_email();
        configura_conta_smtp(dm->Firebird, cds_.fieldByName("CODIGO_CONTA").asInteger());
        const bool ok = envia_email_destinatario(
            dm->Firebird, numero, seq, cds_.fieldByName("NOME").asString(), cds_.fieldByName("EMAIL_DESTINO").asString(),
            cds_.fieldByName("ASSUNTO").asString(), cds_.fieldByName("CORPO").asString(),
            cds_.fieldByName("TIPO_ENVIO_EMAIL").asString());
        db::Transaction& t = dm->Firebird.defaultTransaction();
        t.startIfNone();
        // Only a successful send marks the recipient, and only that one: with recipients 1, 2 and
        // 3, resending 2 leaves 1 and 3 as they were. The commit below runs either way, so the
        // transaction is not left open after a failed send.
        if (ok) {
            db::Statement st(dm->Firebird, R"sql(UPDATE MOV_IT_EMAIL_DESTINATARIO SET EMAIL_ENVIADO = 'Sim'
                WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND SEQ = :SEQ)sql", &t);
            st.param("EMPRESA") = empresa_atual;
            st.param("NUMERO") = numero;
            st.param("SEQ") = seq;
            st.execute();
        }
        t.commit();
        libera_conexao_smtp();
    }

    void btnremoverClick() {
        if (cds_.isEmpty() || cds_.fieldByName("NUMERO").asInteger() < 1) {
            mostra_aviso_exclusao_invalida(QStringLiteral("Email"));
            lista();
            return;
        }
        if (confirma_exclusao(QStringLiteral("Desejas Realmente Excluir o Email: "),
                              QLatin1Char('"') + cds_.fieldByName("ASSUNTO").asString() + QLatin1Char('"'))) {
            // The row is kept and marked '2', the value lista() filters out. The update has no
            // SEQ, so a message with three recipients loses all three rows from the list,
            // including one already sent, which also leaves the sent filter.
            db::Statement st(dm->Firebird, R"sql(UPDATE MOV_EMAIL SET REGISTRO_EXCLUIDO = :REGISTRO_EXCLUIDO
                WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql");
            st.param("REGISTRO_EXCLUIDO") = QStringLiteral("2");
            st.param("EMPRESA") = empresa_atual;
            st.param("NUMERO") = cds_.fieldByName("NUMERO").asInteger();
            st.execute();
        }
        // Reloads even when the question was refused, which puts the cursor back on the newest
        // message.
        lista();
    }

protected:
    // Enter on a row resends it, as a double click does.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == dbemail_ && evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            // The keypad's Enter carries KeypadModifier, so that flag is masked out before
            // comparing. Enter with Ctrl, Shift or Alt falls through to the base class.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                executa([this] { btnreenviarClick(); });
                return true;
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    // Declared before cds_, which holds its address, so that it is destroyed after it.
    db::Provider provider_;
    db::ClientDataSet cds_;
    ui::ModeloGrade* modelo_ = nullptr;
    QTableView* dbemail_ = nullptr;
    QRadioButton* rbnao_enviados_ = nullptr;
    QRadioButton* rbenviados_ = nullptr;
    QPushButton* btnremover_ = nullptr;
    bool reconstruindo_ = false;
};

}  // namespace

// The class stays private to its namespace; callers get a QDialog they own.
std::unique_ptr<QDialog> cria_mov_email_gerenciamento(QWidget* pai) {
    return std::make_unique<Tfrmmov_email_gerenciamento>(pai);
}

}  // namespace zx::printing
