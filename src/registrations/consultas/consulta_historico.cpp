// The audit-log lookup (Ctrl+H): the audit rows of the calling screen, narrowed by the caller
// to its record's key values, one row at a time, read only after "Filtrar".

#include "registrations/consultas/consultas.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::consultas {
namespace {

// Shows audit rows one at a time in read-only fields, with a filter bar above and navigation
// buttons below. A single dataset, cds_, fed by provider_, serves the whole window: abreVazio
// opens it with no rows, btnfiltrarClick reopens it with a query built from the filters, and the
// buttons only move its cursor. After each reopening, FonteDados::avisaMudanca has to be called
// for cds_. The calling screen and its record filter come from the globals tela_sistema_atual and
// filtro_relatorio, read at each "Filtrar" rather than copied at construction, so they must still
// hold the caller's values then.
class Tfrmcons_historico_sistema : public ui::Janela {
public:
    explicit Tfrmcons_historico_sistema(QWidget* pai)
        : ui::Janela(pai), provider_(dm->Historico_Sistema, "HISTORICO_SISTEMA") {
        setObjectName(QStringLiteral("frmcons_historico_sistema"));
        setWindowTitle(QStringLiteral("Consulta do Histórico do Sistema"));
        titulo_tela_atual = windowTitle();
        // The dataset is opened before the form is built on it. form_ is still null here, so
        // abreVazio skips its change notice.
        cds_.setProvider(&provider_);
        abreVazio();

        auto* layout = new QVBoxLayout(this);
        auto* filtro = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
        auto* linhaFiltro = new QHBoxLayout(filtro);
        const auto campo = [&](const char* nome, const QString& rotulo, int largura) {
            auto* coluna = new QVBoxLayout;
            auto* l = new QLabel(rotulo, filtro);
            auto* e = new QLineEdit(filtro);
            e->setObjectName(QString::fromLatin1(nome));
            e->setFixedWidth(largura);
            ui::aplicaEstiloFoco(e);
            coluna->addWidget(l);
            coluna->addWidget(e);
            linhaFiltro->addLayout(coluna);
            return e;
        };
        edtdata_inicial_ = campo("edtdata_inicial", QStringLiteral("Data Inicial"), 90);
        edtdata_final_ = campo("edtdata_final", QStringLiteral("Data Final"), 90);
        auto* colunaStatus = new QVBoxLayout;
        colunaStatus->addWidget(new QLabel(QStringLiteral("Status"), filtro));
        cbstatus_ = new QComboBox(filtro);
        cbstatus_->setObjectName(QStringLiteral("cbstatus"));
        // The chosen text itself is bound to STATUS in the query, so these items must match the
        // stored values, accents included. Item 0, the blank one, means no status condition.
        cbstatus_->addItems({QString(), QStringLiteral("Inclusão"), QStringLiteral("Alteração"),
                             QStringLiteral("Exclusão")});
        colunaStatus->addWidget(cbstatus_);
        linhaFiltro->addLayout(colunaStatus);
        edtusuario_sistema_ = campo("edtusuario_sistema", QStringLiteral("Usuário"), 60);
        auto* botaoUsuario = new QToolButton(filtro);
        botaoUsuario->setObjectName(QStringLiteral("btnusuario_sistema"));
        botaoUsuario->setText(QStringLiteral("..."));
        // Without focus of its own, the button leaves the cursor in the code field when clicked,
        // so the click does not set off the editingFinished lookup first.
        botaoUsuario->setFocusPolicy(Qt::NoFocus);
        linhaFiltro->addWidget(botaoUsuario, 0, Qt::AlignBottom);
        edtnome_usuario_sistema_ = campo("edtnome_usuario_sistema", QStringLiteral("Nome do Usuário"), 200);
        edtnome_usuario_sistema_->setReadOnly(true);
        edtnome_usuario_sistema_->setFocusPolicy(Qt::NoFocus);
        auto* btnfiltrar = new QPushButton(QStringLiteral("Filtrar"), filtro);
        btnfiltrar->setObjectName(QStringLiteral("btnfiltrar"));
        auto* btnlimpar = new QPushButton(QStringLiteral("Limpar"), filtro);
        btnlimpar->setObjectName(QStringLiteral("btnlimpar"));
        for (auto* b : {btnfiltrar, btnlimpar}) {
            // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a
            // filter field could then press one of them.
            b->setAutoDefault(false);
            linhaFiltro->addWidget(b, 0, Qt::AlignBottom);
        }
        layout->addWidget(filtro);

        form_ = std::make_unique<ui::Formulario>(this, cds_);
        auto* linhaDados = new QHBoxLayout;
        form_->adiciona(ui::edit("edtdata", QStringLiteral("Data"), "DATA", 90), linhaDados);
        form_->adiciona(ui::edit("edthora", QStringLiteral("Hora"), "HORA", 70), linhaDados);
        form_->adiciona(ui::edit("edtstatus", QStringLiteral("Status"), "STATUS", 100), linhaDados);
        form_->adiciona(ui::edit("edtusuario", QStringLiteral("Usuário"), "USUARIO_SISTEMA", 60), linhaDados);
        form_->adiciona(ui::edit("edtnome_usuario", QStringLiteral("Nome do Uuário"), "NOME_USUARIO_SISTEMA", 250),
                        linhaDados);
        linhaDados->addStretch();
        form_->layout()->addLayout(linhaDados);
        form_->adiciona(ui::memo("metexto", QString(), "TEXTO", 640, 300));
        // Must run after the form has created its widgets. The filter edits are children of the
        // group box, not of this window, so the parent test leaves them editable and locks the
        // record's fields.
        for (auto* w : findChildren<QWidget*>()) {
            if (auto* e = qobject_cast<QLineEdit*>(w); e && e->parent() == this) {
                e->setReadOnly(true);
            }
            if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
                m->setReadOnly(true);
            }
        }
        layout->addLayout(form_->layout());

        auto* navegador = new QHBoxLayout;
        const auto botao = [&](const char* nome, const QString& texto, auto acao) {
            auto* b = new QToolButton(this);
            b->setObjectName(QString::fromLatin1(nome));
            b->setText(texto);
            b->setFocusPolicy(Qt::NoFocus);
            navegador->addWidget(b);
            // acao is captured by value because the click comes long after the constructor's
            // locals are gone.
            connect(b, &QToolButton::clicked, this, [this, acao] { executa([this, acao] { acao(cds_); }); });
        };
        // The active() tests matter when a reopening fails: btnfiltrarClick closes cds_ before
        // opening it again, so an exception in between leaves it closed and these buttons then do
        // nothing.
        botao("btnprimeiro", QStringLiteral("|<"), [](db::ClientDataSet& d) { if (d.active()) d.first(); });
        botao("btnanterior", QStringLiteral("<"), [](db::ClientDataSet& d) { if (d.active()) d.prior(); });
        botao("btnproximo", QStringLiteral(">"), [](db::ClientDataSet& d) { if (d.active()) d.next(); });
        botao("btnultimo", QStringLiteral(">|"), [](db::ClientDataSet& d) { if (d.active()) d.last(); });
        navegador->addStretch();
        layout->addLayout(navegador);

        connect(btnfiltrar, &QPushButton::clicked, this, [this] { executa([this] { btnfiltrarClick(); }); });
        connect(btnlimpar, &QPushButton::clicked, this, [this] { executa([this] { btnlimparClick(); }); });
        connect(botaoUsuario, &QToolButton::clicked, this, [this] { executa([this] { consultaUsuario(); }); });
        connect(edtusuario_sistema_, &QLineEdit::editingFinished, this,
                [this] { executa([this] { edtusuario_sistemaExit(); }); });
        defineTecla(Qt::Key_F4, [this] {
            if (focusWidget() == edtusuario_sistema_) {
                consultaUsuario();
            }
        });
        defineTecla(Qt::Key_Escape, [this] { reject(); });
    }

    // Child widgets go first, while form_ and cds_ still exist; left to the base destructor, they
    // would outlive both members. Only direct children are listed, since deeper ones are deleted
    // by their own parents and would otherwise be deleted twice.
    ~Tfrmcons_historico_sistema() override {
        hide();
        qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
        form_.reset();
        cds_.close();
    }

    void btnlimparClick() {
        abreVazio();
        edtdata_inicial_->clear();
        edtdata_final_->clear();
        cbstatus_->setCurrentIndex(0);
        edtusuario_sistema_->clear();
        edtnome_usuario_sistema_->clear();
        edtdata_inicial_->setFocus();
    }

    void btnfiltrarClick() {
        // A date field counts as filled only if it holds a digit, so blanks or bare separators
        // such as "/ /" mean no period.
        const auto temDigito = [](const QLineEdit* e) {
            for (QChar c : e->text()) {
                if (c.isDigit()) {
                    return true;
                }
            }
            return false;
        };
        // The period is all or nothing: a digit in either field makes both dates required. A valid
        // start with a blank end stops at the second check, with the focus on the end date and the
        // previous rows still showing.
        const bool porData = temDigito(edtdata_inicial_) || temDigito(edtdata_final_);
        std::optional<QDate> inicial, final_;
        if (porData) {
            inicial = ui::leData(edtdata_inicial_->text().trimmed());
            if (!inicial) {
                edtdata_inicial_->setFocus();
                mostra_mensagem(QStringLiteral("Data Inicial não Informado ou Inválido. Verifique..."));
                return;
            }
            final_ = ui::leData(edtdata_final_->text().trimmed());
            if (!final_) {
                edtdata_final_->setFocus();
                mostra_mensagem(QStringLiteral("Data Final não Informado ou Inválido. Verifique..."));
                return;
            }
        }
        // Started only after the date checks, so their early returns leave no bar open. fim_barra
        // lives until the method exits, by exception too.
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Dados. Aguarde..."), true);
        const FimBarraProgresso fim_barra;
        // The screen condition is always present, so each later piece can begin with AND.
        // filtro_relatorio is joined with nothing in between, so it must be empty or bring its own
        // leading space and AND.
        std::string sql = "SELECT EMPRESA, NUMERO, USUARIO_SISTEMA, NOME_USUARIO_SISTEMA, TELA_SISTEMA, NOME_TABELA, "
                          "DATA, HORA, STATUS, TEXTO FROM HISTORICO_SISTEMA WHERE TELA_SISTEMA = :TELA";
        if (porData) {
            sql += " AND DATA BETWEEN :INICIAL AND :FINAL";
        }
        if (cbstatus_->currentIndex() > 0) {
            sql += " AND STATUS = :STATUS";
        }
        // Text that is not a number converts to 0, which adds no user condition: "12" restricts
        // the rows to user 12, "abc" does not restrict them.
        const int usuario = edtusuario_sistema_->text().trimmed().toInt();
        if (usuario > 0) {
            sql += " AND USUARIO_SISTEMA = :USUARIO";
        }
        // The caller's record filter: built by monta_filtro_historico_registro, values escaped.
        sql += filtro_relatorio.toStdString() + " ORDER BY DATA, HORA, NUMERO";
        cds_.close();
        provider_.setSql(sql);
        provider_.param("TELA") = tela_sistema_atual;
        // Each parameter is bound under the same test that added its clause above; change both
        // together, or the SQL and its parameters no longer match.
        if (porData) {
            provider_.param("INICIAL") = *inicial;
            provider_.param("FINAL") = *final_;
        }
        if (cbstatus_->currentIndex() > 0) {
            provider_.param("STATUS") = cbstatus_->currentText();
        }
        if (usuario > 0) {
            provider_.param("USUARIO") = usuario;
        }
        cds_.open();
        ui::FonteDados::avisaMudanca(cds_);
        // Rows are sorted by date, time and then NUMERO for ties, so the display starts at the
        // oldest and ">|" reaches the latest.
        cds_.first();
    }

protected:
    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        // Show events can come again after a hide, so the flag keeps a later one from wiping the
        // filters and the rows found. The first clearing waits for the show because it also sets
        // the focus.
        if (!mostrada_) {
            mostrada_ = true;
            executa([this] { btnlimparClick(); });
        }
    }

private:
    void abreVazio() {
        cds_.close();
        // FIRST 0 opens it empty without reading the table, as a false WHERE would row by row.
        provider_.setSql("SELECT FIRST 0 EMPRESA, NUMERO, USUARIO_SISTEMA, NOME_USUARIO_SISTEMA, TELA_SISTEMA, NOME_TABELA, "
                         "DATA, HORA, STATUS, TEXTO FROM HISTORICO_SISTEMA");
        cds_.open();
        // The column list is the same as in btnfiltrarClick, so the form's fields find their
        // columns in either query; a column added to one belongs in both.
        if (form_) {
            ui::FonteDados::avisaMudanca(cds_);
        }
    }

    // The user of the company in use by code: found, its name; not found, both cleared.
    void leUsuario(int codigo) {
        db::Statement st(dm->Firebird, "SELECT NOME FROM CAD_USUARIO_SISTEMA WHERE EMPRESA = :EMPRESA AND "
                                       "CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = codigo;
        st.execute();
        if (st.next()) {
            // Writing the number back normalises what was typed, "007" becoming "7". setText does
            // not emit editingFinished, so this does not start another lookup.
            edtusuario_sistema_->setText(QString::number(codigo));
            edtnome_usuario_sistema_->setText(st.field(0).asString());
        } else {
            edtusuario_sistema_->clear();
            edtnome_usuario_sistema_->clear();
        }
        st.close();
    }

    void edtusuario_sistemaExit() {
        if (edtusuario_sistema_->text().trimmed().isEmpty()) {
            edtnome_usuario_sistema_->clear();
            return;
        }
        // The leading zero leaves a number unchanged, "12" being read as "012", that is 12. A
        // negative entry such as "-5" becomes "0-5", which fails to convert and is looked up as
        // code 0.
        leUsuario((QStringLiteral("0") + edtusuario_sistema_->text().trimmed()).toInt());
    }

    // Talks to the user search through globals: the current name goes out in texto_retorno and the
    // choice comes back in codigo_retorno. That is zeroed first, so a search closed without a
    // choice leaves both user fields as they were, not filled from an older result. The result is
    // read right after abreTela, which therefore must not return before the search ends.
    void consultaUsuario() {
        texto_retorno = edtnome_usuario_sistema_->text();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_usuario_sistema"), this);
        // The global title is set back to this window's after the other screen has been open.
        titulo_tela_atual = windowTitle();
        if (codigo_retorno != 0) {
            leUsuario(codigo_retorno);
        }
    }

    // Declaration order matters: members are destroyed in reverse, so form_ goes before the
    // dataset it refers to, and cds_ before the provider it points to.
    db::Provider provider_;
    db::ClientDataSet cds_;
    std::unique_ptr<ui::Formulario> form_;
    // These pointers do not own their widgets; the Qt parent does, and the destructor deletes them
    // through it.
    QLineEdit* edtdata_inicial_ = nullptr;
    QLineEdit* edtdata_final_ = nullptr;
    QComboBox* cbstatus_ = nullptr;
    QLineEdit* edtusuario_sistema_ = nullptr;
    QLineEdit* edtnome_usuario_sistema_ = nullptr;
    bool mostrada_ = false;
};

}  // namespace

// Registers a factory, not a window: nothing is built or queried until the lambda runs, and each
// run hands its caller a new dialog to own.
void registra_consulta_historico() {
    registerScreen(QStringLiteral("frmcons_historico_sistema"), QStringLiteral("Consulta do Histórico do Sistema"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmcons_historico_sistema>(pai);
                   });
}

}  // namespace zx::consultas
