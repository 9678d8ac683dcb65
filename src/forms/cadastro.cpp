/*
 * Runs a window that edits one row at a time of the table its declaration describes; the
 * constructor builds the SQL, fields, buttons and keys from it. Opening a stored row fires
 * cdsAfterOpen, which leaves it read-only until "Alterar"; append() fires cdsNewRecord, which
 * fills the key and defaults. situacao_ ties the two paths together and must be set before
 * append(): 0 is a stored row, 1 a fresh one, 2 a new row under the key just typed. Lookups
 * exchange seed and answer through globals. After guardaAlteracoes(), "Alterar" also locks and
 * snapshots the row, and leaving it with changes asks first.
 */
#include "forms/cadastro.h"

#include "app/registro_telas.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/navegacao_cadastro.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "common/log_erro.h"
#include "forms/campo_teclas.h"
#include "forms/estado_consulta.h"
#include "forms/trava_registro.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/ligacao_campo.h"

#include <QHBoxLayout>

#include <algorithm>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::forms {
namespace {

// The code field's text when the focus entered it.
constexpr const char* kChaveAoEntrar = "zx_chave_ao_entrar";

using Estado = db::ClientDataSet::State;

// Whether a stored row holds the key, the window's row left as it is.
bool chave_gravada(const DeclaracaoCadastro& d, bool texto, const QString& chave) {
    // The company condition follows the same flag the walk uses, so a table walked across all
    // companies is searched across all of them too. The text of the SQL and the binding of
    // :EMPRESA must go by the same test.
    std::string sql = "SELECT 1 FROM " + std::string(d.tabela) + " WHERE " + d.coluna_chave + " = :CHAVE";
    const bool empresa = d.por_empresa && !d.navega_todas_empresas;
    if (empresa) {
        sql += " AND EMPRESA = :EMPRESA";
    }
    db::Statement st(dm->Firebird, sql);
    st.param("CHAVE") = texto ? db::Value(chave) : db::Value(chave.toInt());
    if (empresa) {
        st.param("EMPRESA") = empresa_atual;
    }
    st.execute();
    const bool achou = st.next();
    st.close();
    return achou;
}

QToolButton* botaoRapido(QWidget* pai, const char* nome, const QString& dica, const QString& texto) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setText(texto);
    // Without focus, a click here leaves the cursor in the field being typed and fires no exit
    // from it; that is why the walking buttons call confirmaFoco() first.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // In a dialog, an auto-default button would be clicked by Enter pressed in a field.
    b->setAutoDefault(false);
    return b;
}

// Builds the SELECT list in a fixed order: company, key, description, INATIVO, extras. A
// per-company table with key COD, description NOME and an inactive flag gives "EMPRESA, COD, NOME,
// INATIVO".
std::string colunas(const DeclaracaoCadastro& d) {
    std::string s = std::string(d.por_empresa ? "EMPRESA, " : "") + d.coluna_chave;
    s += ", " + d.descricao.campo + (d.tem_inativo ? ", INATIVO" : "");
    for (const auto& c : d.extras) {
        s += ", " + c.campo;
    }
    return s;
}

// The focused control's own F3/F4 field, if it has one.
CampoComTeclas* campoDoFoco(QWidget* janela) {
    QWidget* f = janela->focusWidget();
    if (!f) {
        return nullptr;
    }
    // Only direct children of the focused control are searched, so the helper has to be parented
    // to the control it serves.
    for (QObject* o : f->children()) {
        if (auto* c = dynamic_cast<CampoComTeclas*>(o)) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace

// State of the guarded mode. It exists only once guardaAlteracoes() has run; with a null guarda_
// the lock, snapshot and question methods return early and the window behaves as a plain one.
struct JanelaCadastro::Guarda {
    explicit Guarda(GuardaAlteracoes r) : regras(std::move(r)), trava(dm->Firebird) {}
    GuardaAlteracoes regras;
    TravaRegistro trava;
    std::vector<db::Value> foto;
    bool segurando = false;  // "Alterar" reads the row again under the lock it takes
};

// provider_ is built from d_.tabela, not from the moved-from argument, so d_ has to be declared
// before provider_ in the class.
JanelaCadastro::JanelaCadastro(DeclaracaoCadastro declaracao, QWidget* parent)
    : ui::Janela(parent), d_(std::move(declaracao)), provider_(dm->Firebird, d_.tabela) {
    setObjectName(d_.tela);
    setWindowTitle(d_.titulo);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    titulo_tela_atual = windowTitle();

    // The key parameter is named after its column, as in "SELECT EMPRESA, COD, NOME FROM T WHERE
    // EMPRESA = :EMPRESA AND COD = :COD". One key therefore opens at most the rows of one company
    // when the table is per company.
    provider_.setSql("SELECT " + colunas(d_) + " FROM " + d_.tabela + " WHERE " +
                     (d_.por_empresa ? "EMPRESA = :EMPRESA AND " : "") + d_.coluna_chave + " = :" +
                     d_.coluna_chave);
    // A new row of a generator-keyed catalogue takes its code when it is applied.
    registra_historico_provider(
        provider_, [this] { return d_.chave == FonteChave::Gerador && situacao_ == 1; },
        QString::fromLatin1(d_.coluna_chave));
    cds_.setProvider(&provider_);
    cds_.onNewRecord = [this](db::ClientDataSet&) { cdsNewRecord(); };
    // The open() below fires this before the buttons are created. It gets by because no key means
    // no row: existe() is false and cdsAfterOpen leaves the button pointers alone. Opening on a
    // real key here would use them too early.
    cds_.afterOpen = [this](db::ClientDataSet&) { cdsAfterOpen(); };
    registra_tratamento_erro(cds_);
    // Opened on no key: empty, ready for a new row.
    cds_.open();

    form_ = std::make_unique<ui::Formulario>(this, cds_);
    auto* linhaChave = new QHBoxLayout;
    // A text key is as wide as its longest code ("5.353.01", "01.01.01.00.001"), bold.
    const int largura = chaveTexto() ? std::max(50, 14 + 9 * d_.largura_chave) : 80;
    // For a text key the width grows with the code: 3 characters give 14 + 27 = 41, raised to the
    // minimum of 50, and 10 give 14 + 90 = 104.
    ui::Controle chave = ui::edit("edtcadastro", d_.rotulo_chave, d_.coluna_chave, largura)
                             .maiusculas()
                             .negrito()
                             .obrigatorio();
    if (chaveTexto()) {
        chave.maximo(d_.largura_chave);
    } else if (!d_.formato_chave.isEmpty()) {
        chave.comFormato({d_.formato_chave, {}, {}});
    }
    edtcadastro_ = static_cast<QLineEdit*>(form_->adiciona(chave, linhaChave));
    sbconsulta_ = botaoRapido(this, "sbconsulta", QStringLiteral("Consulta"), QStringLiteral("..."));
    btnAnterior_ = botaoRapido(this, "btnAnterior", QStringLiteral("Vai para o registro anterior"),
                               QStringLiteral("<"));
    btnProximo_ = botaoRapido(this, "btnProximo", QStringLiteral("Vai para o próximo registro"),
                              QStringLiteral(">"));
    for (auto* b : {sbconsulta_, btnAnterior_, btnProximo_}) {
        linhaChave->addWidget(b, 0, Qt::AlignBottom);
    }
    linhaChave->addStretch();
    form_->layout()->addLayout(linhaChave);
    descricao_ = form_->adiciona(d_.descricao);
    for (const auto& c : d_.extras) {
        form_->adiciona(c);
    }
    if (d_.tem_inativo) {
        form_->adiciona(ui::check("cbinativo", QStringLiteral("Inativo"), "INATIVO"));
    }

    btngravar_ = botao(this, "btngravar", QStringLiteral("Gravar"));
    btnalterar_ = botao(this, "btnalterar", QStringLiteral("Alterar"));
    btnexcluir_ = botao(this, "btnexcluir", QStringLiteral("Excluir"));
    btnlimpar_ = botao(this, "btnlimpar", QStringLiteral("Limpar"));
    btnsair_ = botao(this, "btnsair", QStringLiteral("Sair"));
    auto* botoes = new QHBoxLayout;
    for (auto* b : {btngravar_, btnalterar_, btnexcluir_, btnlimpar_, btnsair_}) {
        botoes->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_->layout());
    layout->addLayout(botoes);
    // The window follows its layout's size hint, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const auto liga = [this](QAbstractButton* b, void (JanelaCadastro::*acao)()) {
        connect(b, &QAbstractButton::clicked, this, [this, acao] { executa([this, acao] { (this->*acao)(); }); });
    };
    // Clearing, walking and the lookup drop what is shown: a guarded window asks first.
    const auto guardado = [this](QAbstractButton* b, std::function<void()> acao) {
        connect(b, &QAbstractButton::clicked, this, [this, b, acao] {
            executa([this, b, acao] {
                // "<" and ">" take no focus: what the field being typed holds goes into the
                // row first, so the question sees it. "Limpar" drops it by design.
                if (b == btnAnterior_ || b == btnProximo_) {
                    confirmaFoco();
                }
                // In an unguarded window podeDescartar() is true at once, so the same wiring
                // serves both kinds.
                if (podeDescartar()) {
                    acao();
                }
            });
        });
    };
    liga(btngravar_, &JanelaCadastro::btngravarClick);
    connect(btnalterar_, &QAbstractButton::clicked, this, [this] {
        // guarda_ is tested at click time, not while wiring, because guardaAlteracoes() can only
        // be called after this constructor has finished.
        executa([this] { guarda_ ? altera() : btnalterarClick(); });
    });
    liga(btnexcluir_, &JanelaCadastro::btnexcluirClick);
    guardado(btnlimpar_, [this] { btnlimparClick(); });
    guardado(sbconsulta_, [this] { consultaGuardada(); });
    // Leaves through done(), which releases the lock and drops unsaved changes without a question.
    connect(btnsair_, &QPushButton::clicked, this, &QDialog::reject);
    guardado(btnAnterior_, [this] { navega(QStringLiteral("Anterior")); });
    guardado(btnProximo_, [this] { navega(QStringLiteral("Próximo")); });

    const auto noCampo = [this](auto acao, bool confirma = false) {
        return [this, acao, confirma] {
            QWidget* f = focusWidget();
            // The wrapped keys act only from the code box, from the description when
            // teclas_descricao is set, or from a control named in campos_teclas; elsewhere the key
            // press is ignored.
            if (f != edtcadastro_ && !(f == descricao_ && d_.teclas_descricao) &&
                !(f && d_.campos_teclas.contains(f->objectName()))) {
                return;
            }
            if (confirma) {
                confirmaFoco();
            }
            if (podeDescartar()) {
                acao();
            }
        };
    };
    // F4 in a code field that points elsewhere belongs to that field (F3 too, in a guarded window).
    defineTecla(Qt::Key_F4, [this, registro = noCampo([this] { consultaGuardada(); })] {
        if (auto* c = campoDoFoco(this)) {
            c->consulta();
        } else {
            registro();
        }
    });
    // F7 and F8 walk as "<" and ">" do, the typed text going into the row first.
    defineTecla(Qt::Key_F7, noCampo([this] { navega(QStringLiteral("Anterior")); }, true));
    defineTecla(Qt::Key_F8, noCampo([this] { navega(QStringLiteral("Próximo")); }, true));
    defineTecla(Qt::Key_F10, [this] {
        if (btngravar_->isEnabled()) {
            // Leaving the field first runs its exit rules, as a click would; one that refused what
            // was typed kept the focus, and nothing is saved.
            btngravar_->setFocus();
            if (focusWidget() != btngravar_) {
                return;
            }
            btngravarClick();
        }
    });
    if (d_.teclas_cadastro) {
        defineTecla(Qt::Key_F2, [this] { trata_tecla_cadastro(Qt::Key_F2, 1, this, cds_); });
        defineTecla(
            Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, cds_); }, Qt::ControlModifier);
    } else {
        // Nor does the price check every other window opens with F2 open here.
        defineTecla(Qt::Key_F2, [] {});
    }
}

JanelaCadastro::~JanelaCadastro() {
    // An exception that left a destructor would end the program, so the cleanup runs inside
    // limpa_sem_falha.
    limpa_sem_falha([this] {
        libera();
        fecha();
    });
    // The controls and their bindings go while the dataset they read still lives.
    hide();
    // Members are destroyed before the base class, which would delete the child controls only
    // after cds_ was gone; deleting them here reverses that order.
    qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
}

QWidget* JanelaCadastro::controle(const QString& nome) const {
    return findChild<QWidget*>(nome);
}

void JanelaCadastro::focaDescricao() {
    descricao_->setFocus();
}

// The state is read off the button: both btnalterarClick() and cdsNewRecord() disable "Alterar",
// so a new row counts as being edited too. A stored row that was merely loaded does not.
bool JanelaCadastro::emAlteracao() const {
    return !btnalterar_->isEnabled() && permite_gravar_tela;
}

void JanelaCadastro::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    // A window gets a show event each time it is shown again; the access check and the first row
    // belong to the first one only.
    if (!mostrada_) {
        mostrada_ = true;
        executa([this] { FormShow(); });
    }
}

// The result says whether the user may enter; fecha says whether a refusal also closes the window,
// which it does here.
bool JanelaCadastro::verificaAcesso(bool& fecha) {
    fecha = true;
    return verifica_privilegio_tela(dm->Firebird, d_.tela, d_.titulo);
}

void JanelaCadastro::FormShow() {
    bool fecha = true;
    if (!verificaAcesso(fecha)) {
        if (fecha) {
            // FormShow runs inside the show event, so the close is queued until that event has
            // ended.
            QTimer::singleShot(0, this, &QDialog::reject);
        }
        return;
    }
    btngravar_->setEnabled(false);
    btnalterar_->setEnabled(permite_gravar_tela);
    btnexcluir_->setEnabled(permite_excluir_tela);
    if (mostra_botao_novo_consulta) {
        sbconsultaClick();
    } else {
        btnlimparClick();
    }
    // Cleared only now because sbconsultaClick() reads it to decide what leaving the lookup means.
    // Left set, a later lookup cancelled from the "..." button would close the window.
    mostra_botao_novo_consulta = false;
}

void JanelaCadastro::btnlimparClick() {
    libera();
    // Set before append(), since cdsNewRecord() reads it to choose a fresh key over the typed one.
    // cancel() then drops the row being typed and cancelUpdates() the changes posted but not
    // applied.
    situacao_ = 1;
    cds_.cancel();
    if (cds_.changeCount() > 0) {
        cds_.cancelUpdates();
        ui::FonteDados::avisaMudanca(cds_);
    }
    aoLimpar();
    // A window with a single fixed record never offers a new row: clearing reloads that record,
    // read-only, with "Alterar" as the way into it.
    if (!d_.registro_unico.isEmpty()) {
        situacao_ = 0;
        carrega({}, d_.registro_unico);
        btngravar_->setEnabled(false);
        btnalterar_->setEnabled(permite_gravar_tela);
        focaDescricao();
        return;
    }
    cds_.append();
    // A text key has to be typed, so the cursor starts there; a numeric one is already filled in
    // by cdsNewRecord().
    if (chaveTexto()) {
        edtcadastro_->setFocus();
    } else {
        focaDescricao();
    }
}

void JanelaCadastro::cdsNewRecord() {
    if (d_.por_empresa) {
        cds_.fieldByName("EMPRESA").setValue(empresa_atual);
    }
    auto& chave = cds_.fieldByName(d_.coluna_chave);
    // In situacao_ 1 a text key starts null. In situacao_ 2 the key comes from the global that
    // edtcadastroExit() filled, texto_retorno or codigo_registro_atual, so append() must follow
    // that assignment with nothing in between that could change it.
    if (chaveTexto()) {
        chave.setValue(situacao_ == 1 ? db::Value() : db::Value(texto_retorno.trimmed().toUpper()));
    } else if (situacao_ != 1) {
        chave.setValue(codigo_registro_atual);
    } else if (d_.chave == FonteChave::Gerador) {
        // This number is provisional: the row takes its code when it is applied, as registered
        // with the provider in the constructor.
        chave.setValue(static_cast<int>(consulta_proximo_codigo(dm->Firebird, QString::fromLatin1(d_.tabela))));
    } else {
        chave.setValue(calcula_proximo_codigo_tabela(dm->Firebird, QString::fromLatin1(d_.tabela)));
    }
    btngravar_->setEnabled(permite_gravar_tela);
    btnalterar_->setEnabled(false);
    btnexcluir_->setEnabled(permite_excluir_tela);
    if (permite_gravar_tela) {
        libera_campos_edicao(cds_);
        if (d_.tem_inativo) {
            cds_.fieldByName("INATIVO").setAsString(QStringLiteral("1"));
        }
        // Defaults come last, so one declared for INATIVO replaces the value set just above.
        for (const auto& [campo, valor] : d_.padroes) {
            cds_.fieldByName(campo).setAsString(valor);
        }
    } else {
        bloqueia_campos_edicao(cds_);
    }
    novoRegistro();
}

// Judges by the key in the open row and runs no query. With nada_escolhido 0, code 0 is no row and
// code 7 is one; with nada_escolhido -1, code 0 counts as well. The const_cast is there only to
// reach fieldByName; nothing is written.
bool JanelaCadastro::existe() const {
    if (!cds_.active() || cds_.isEmpty()) {
        return false;
    }
    const db::Value& v = const_cast<db::ClientDataSet&>(cds_).fieldByName(d_.coluna_chave).value();
    if (v.isNull()) {
        return false;
    }
    if (chaveTexto()) {
        return !v.asString().trimmed().isEmpty();
    }
    // Where 0 is a code (nothing chosen is -1), a row of code 0 exists too.
    return d_.nada_escolhido < 0 ? v.asInteger() >= 0 : v.asInteger() > 0;
}

void JanelaCadastro::cdsAfterOpen() {
    if (existe()) {
        // A row just opened is read-only. Code that wants it editable must unlock the fields and
        // switch the buttons after the load, as btnalterarClick() does, or this undoes it.
        bloqueia_campos_edicao(cds_);
        if (permite_gravar_tela) {
            btngravar_->setEnabled(false);
            btnalterar_->setEnabled(true);
        }
    }
    // Another row shown (or none): the lock of the one left goes.
    if (guarda_ && !guarda_->segurando) {
        libera();
    }
    aposAbrir();
}

// The key comes from the row, while chaveDigitada() reads the text in the box; the two can differ
// while a code is being typed.
QString JanelaCadastro::chaveAtual() const {
    const db::Value& v = const_cast<db::ClientDataSet&>(cds_).fieldByName(d_.coluna_chave).value();
    return chaveTexto() ? v.asString().trimmed() : QString::number(v.asInteger());
}

// An empty direcao opens exactly the given key; "Anterior" and "Próximo" walk from it. Unsaved
// changes are dropped before the search, even when nothing is found, so any question to the user
// has to come before this call.
bool JanelaCadastro::carrega(const QString& direcao, const QString& chave) {
    cds_.cancel();
    if (cds_.changeCount() > 0) {
        cds_.cancelUpdates();
    }
    const bool achou = chaveTexto()
                           ? navega_registro_texto(dm->Firebird, direcao, empresa_atual, chave, cds_,
                                                   !d_.navega_todas_empresas)
                           : navega_registro(dm->Firebird, direcao, empresa_atual, chave, cds_,
                                             !d_.navega_todas_empresas);
    // The bound controls are told in either case, found or not, because the cancelled changes have
    // altered what they should show.
    ui::FonteDados::avisaMudanca(cds_);
    return achou;
}

QString JanelaCadastro::chaveDigitada() const {
    return edtcadastro_->text();
}

void JanelaCadastro::edtcadastroExit() {
    QString typed = chaveDigitada().trimmed();
    // Passing through the field without changing the code keeps the row being typed: loading
    // it again would drop what was typed in the other fields.
    // A new row's code that a stored row holds (one written without the generator) still
    // opens that row.
    const QVariant aoEntrar = edtcadastro_->property(kChaveAoEntrar);
    // The key is looked up only for a new row, and only when the text did not change. If the box
    // shows 12 and a row 12 has been stored meanwhile, the test fails and the stored row is loaded
    // below.
    if (aoEntrar.isValid() && aoEntrar.toString().trimmed() == typed && !typed.isEmpty() &&
        (cds_.state() == Estado::Edit || (cds_.state() == Estado::Insert && !chave_gravada(d_, chaveTexto(), typed)))) {
        return;
    }
    if (chaveTexto()) {
        typed = typed.toUpper();
        texto_retorno = typed;
        if (typed.isEmpty()) {
            return;
        }
    } else {
        bool ok = false;
        codigo_registro_atual = typed.toInt(&ok);
        if (!ok) {
            return;  // a blank code field leaves the row as it is
        }
        // Normalises what was typed: "007" is searched as "7".
        typed = QString::number(codigo_registro_atual);
    }
    if (carrega({}, typed)) {
        // The row goes into edit state although its fields are still blocked; that state is what
        // lets the next unchanged pass through the code box return early above.
        situacao_ = 0;
        cds_.edit();
        return;
    }
    situacao_ = 2;
    if (d_.chave == FonteChave::Gerador) {
        const QString tabela = QString::fromLatin1(d_.tabela);
        const std::int64_t limite = d_.novo_pelo_maior ? calcula_proximo_codigo_tabela(dm->Firebird, tabela)
                                                       : consulta_proximo_codigo(dm->Firebird, tabela);
        // A code at or past the limit is not kept. With a limit of 120, typing 500 switches to
        // situacao_ 1 and cdsNewRecord() puts in the next code, while typing an unused 57 stays in
        // situacao_ 2 and the new row is number 57.
        if (codigo_registro_atual >= limite) {
            situacao_ = 1;
        }
    }
    cds_.append();
}

void JanelaCadastro::sbconsultaClick() {
    // The lookup gets its starting text and gives back its choice through the same globals, so
    // they are set before abreTela() and read as soon as it returns. The description wins over the
    // key when both seeds are declared.
    texto_retorno = d_.semente_descricao ? cds_.fieldByName(d_.descricao.campo).asString()
                    : d_.semente_chave   ? edtcadastro_->text().trimmed()
                                         : QString();
    // Reset first, so that a choice left by an earlier lookup is not taken for an answer to this
    // one.
    codigo_retorno = d_.nada_escolhido;
    if (d_.origem_servidor) {
        origem_dados = QStringLiteral("Servidor");
    }
    if (d_.limpa_filtro_consulta) {
        filtro_relatorio.clear();
    }
    abreTela(d_.tela_consulta, this);
    // The title global is shared, and windows of this class overwrite it when they are built; it
    // goes back to this window's title.
    titulo_tela_atual = windowTitle();
    QString escolhido;
    if (chaveTexto()) {
        const QString t = texto_retorno.trimmed();
        // A text longer than the key cannot be a code: with largura_chave 8, a 20-character text
        // counts as nothing chosen.
        if (!t.isEmpty() && t.size() <= d_.largura_chave) {
            escolhido = t;
        }
    } else if (codigo_retorno != d_.nada_escolhido) {
        escolhido = QString::number(codigo_retorno);
    }
    // A chosen row that can no longer be loaded leaves a cleared window. With nothing chosen, the
    // shown row stays as it is, unless the window was opened on the lookup: then it starts a new
    // row or closes.
    if (!escolhido.isEmpty()) {
        if (carrega({}, escolhido)) {
            cds_.edit();
            situacao_ = 0;
        } else {
            btnlimparClick();
        }
    } else if (mostra_botao_novo_consulta) {
        if (novo_registro_consulta) {
            btnlimparClick();
        } else {
            // Leaving the lookup without a choice closes a window opened on it.
            QTimer::singleShot(0, this, &QDialog::reject);
        }
    }
}

void JanelaCadastro::navega(const QString& direcao) {
    if (cds_.isEmpty()) {
        return;
    }
    const QString chave = chaveAtual();
    // Walking from a new row must not lose it when there is nowhere to go.
    db::ClientDataSet::State estado = cds_.state();
    // carrega() cancels before it searches, which would throw the new row away, so this path calls
    // the search directly. situacao_ becomes 0 only when a row was found; otherwise the new row
    // keeps its status.
    if (estado == Estado::Insert) {
        const bool achou = chaveTexto()
                               ? navega_registro_texto(dm->Firebird, direcao, empresa_atual, chave, cds_,
                                                       !d_.navega_todas_empresas)
                               : navega_registro(dm->Firebird, direcao, empresa_atual, chave, cds_,
                                                 !d_.navega_todas_empresas);
        if (achou) {
            situacao_ = 0;
        }
        ui::FonteDados::avisaMudanca(cds_);
        return;
    }
    if (carrega(direcao, chave)) {
        situacao_ = 0;
    }
}

// Reads the row again so that editing starts from what the database holds now. The load blocks the
// fields and enables "Alterar", so unlocking and switching the buttons come after it. A disabled
// "Alterar" on return is how altera() knows this worked.
void JanelaCadastro::btnalterarClick() {
    const QString chave = chaveAtual();
    if (chaveTexto()) {
        texto_retorno = chave;
    } else {
        codigo_registro_atual = chave.toInt();
    }
    if (carrega({}, chave)) {
        libera_campos_edicao(cds_);
        ui::FonteDados::avisaMudanca(cds_);
        btnalterar_->setEnabled(false);
        btngravar_->setEnabled(true);
        focaDescricao();
    } else {
        mostra_mensagem(d_.mensagem_inexistente);
        focaDescricao();
    }
}

// Throwing Abort ends the whole save, before the row is posted, with the cursor already on the
// field to fill in.
void JanelaCadastro::valida() {
    if (verifica_campo_nao_informado(cds_.fieldByName(d_.descricao.campo).asString(), d_.rotulo_vazio)) {
        focaDescricao();
        throw Abort();
    }
}

bool JanelaCadastro::chaveEmBranco() {
    return cds_.fieldByName(d_.coluna_chave).asString().trimmed().isEmpty();
}

void JanelaCadastro::validaRegistro() {
    // Without it a blank typed key reaches the database, which refuses a null one and keeps blanks.
    if (chaveTexto() && chaveEmBranco()) {
        // Called for its message alone: the key is known to be blank, so an empty text is passed
        // and the result is not needed. The ordinary key label stands in when no label for the
        // blank key is declared.
        verifica_campo_nao_informado(QString(), d_.rotulo_chave_vazia.isEmpty() ? d_.rotulo_chave : d_.rotulo_chave_vazia);
        edtcadastro_->setFocus();
        throw Abort();
    }
    valida();
}

// The order matters: the focused text is written, the row validated, posted, the antesGravar()
// step run, the password asked, and only then are the changes applied. A stop at any step keeps
// the window on the same row.
void JanelaCadastro::btngravarClick() {
    // Text typed and not yet left goes into the row first.
    if (auto* f = qobject_cast<QLineEdit*>(focusWidget())) {
        // isModified() is true only for text the user edited, so a field that was merely focused
        // is not written back.
        if (auto* l = form_->ligacao(f->objectName()); l && f->isModified()) {
            l->grava();
        }
    }
    validaRegistro();
    // Posting only records the change in the dataset; the database sees it in aplicaAlteracoes().
    // After a refused password the row is already posted, so the next attempt skips this and
    // applies the pending change.
    if (cds_.state() == Estado::Edit || cds_.state() == Estado::Insert) {
        cds_.post();
    }
    postaDigitados();
    antesGravar();
    // The argument tells a new row (situacao_ 1 or 2) from a change to a stored one.
    if (!d_.sem_senha_prevencao && !verifica_senha_prevencao(situacao_ != 0)) {
        return;
    }
    if (!aplicaAlteracoes()) {
        // Refused by the database: the row stays on screen as typed, not applied.
        ui::FonteDados::avisaMudanca(cds_);
        return;
    }
    // Keeps the saved row on screen, read again from the database. If it is not found, the window
    // is cleared like any other.
    if (d_.mantem_apos_gravar) {
        // The saved row is a stored one now: a further change asks what any stored row asks.
        const QString chave = chaveAtual();
        if (carrega({}, chave)) {
            situacao_ = 0;
            cds_.edit();
            return;
        }
    }
    btnlimparClick();
}

// Nothing to apply counts as success, so saving an untouched row goes on to the reload or the
// clearing without calling salva_alteracoes.
bool JanelaCadastro::aplicaAlteracoes() {
    return cds_.changeCount() == 0 || salva_alteracoes(dm->Firebird, cds_);
}

void JanelaCadastro::btnexcluirClick() {
    const QString chave = chaveAtual();
    if (chaveTexto()) {
        texto_retorno = chave;
    } else {
        codigo_registro_atual = chave.toInt();
    }
    // The row is loaded again, which drops anything typed and not saved, so the question and the
    // deletion concern the stored row. A new row that was never saved is not found and gets the
    // warning instead.
    if (carrega({}, chave)) {
        antesExcluir();
        if (confirma_exclusao(d_.pergunta_exclusao, itemExclusao())) {
            // The deletion is first made in the dataset; excluiDependentes() runs before
            // aplicaAlteracoes() sends it to the database.
            cds_.deleteRecord();
            excluiDependentes();
            aplicaAlteracoes();
        }
    } else {
        mostra_aviso_exclusao_invalida(d_.item_exclusao);
    }
    btnlimparClick();
}

QString JanelaCadastro::itemExclusao() {
    return d_.exclusao_pelo_codigo ? chaveAtual() : cds_.fieldByName(d_.descricao.campo).asString();
}

bool JanelaCadastro::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtcadastro_ && evento->type() == QEvent::FocusIn) {
        // Returning from another window or a popup must not record the text again. If the box held
        // 12 on entry and the user typed 15 before switching windows, recording 15 on return would
        // make the exit look unchanged, and row 15 would not be loaded.
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            edtcadastro_->setProperty(kChaveAoEntrar, edtcadastro_->text());
        }
    }
    if (alvo == edtcadastro_ && evento->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        // Only a move to another control of this window is an exit (not a lookup opening).
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && isVisible()) {
            // Asked before the exit runs, because the exit may load another row over the one being
            // edited. On a refusal the typed code stays in the box and the row is left alone; the
            // event itself goes on to the base class either way.
            if (!podeDescartar()) {
                return ui::Janela::eventFilter(alvo, evento);
            }
            executa([this] { edtcadastroExit(); });
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

// Accepting and rejecting a dialog both end here, so the lock is released and the changes dropped
// however the window is closed.
void JanelaCadastro::done(int resultado) {
    libera();
    fecha();
    ui::Janela::done(resultado);
}

void JanelaCadastro::fecha() {
    // Closing asks nothing: what was not saved is dropped.
    if (cds_.active()) {
        cds_.cancel();
        if (cds_.changeCount() > 0) {
            cds_.cancelUpdates();
        }
        ui::FonteDados::avisaMudanca(cds_);
    }
}

// --- the guarded window ---------------------------------------------------------------------

void JanelaCadastro::guardaAlteracoes(GuardaAlteracoes g) {
    // Meant to be called once the window is built, as it adds F3 and F9 to keys the constructor
    // has defined. F9 does what "Alterar" does, and only while that button is enabled.
    guarda_ = std::make_unique<Guarda>(std::move(g));
    defineTecla(Qt::Key_F3, [this] {
        if (auto* c = campoDoFoco(this)) {
            c->cadastro();
        }
    });
    defineTecla(Qt::Key_F9, [this] {
        if (btnalterar_->isEnabled()) {
            btnalterar_->setFocus();
            altera();
        }
    });
}

void JanelaCadastro::consultaGuardada() {
    if (guarda_ && guarda_->regras.consulta) {
        guarda_->regras.consulta();
    } else {
        sbconsultaClick();
    }
}

void JanelaCadastro::bloqueia() {
    // A new row has nothing stored to lock. For a stored one, the company and key columns sent to
    // the lock are the same pair that selects the row in the provider's SQL.
    if (!guarda_ || situacao_ != 0) {
        return;
    }
    libera();
    try {
        TravaRegistro::Chaves chaves;
        if (d_.por_empresa) {
            chaves.emplace_back("EMPRESA", empresa_atual);
        }
        chaves.emplace_back(d_.coluna_chave, cds_.fieldByName(d_.coluna_chave).value());
        guarda_->trava.trava(d_.tabela, chaves);
    } catch (const db::Error&) {
        // By now btnalterarClick() has unlocked the fields, so a failed lock has to undo that:
        // changes are dropped, including the window's own through descarta, the fields are blocked
        // and the buttons return to their state before "Alterar". The error is then rethrown,
        // which lets altera() clear segurando.
        libera();
        cds_.cancel();
        if (cds_.changeCount() > 0) {
            cds_.cancelUpdates();
        }
        if (guarda_->regras.descarta) {
            guarda_->regras.descarta();
        }
        bloqueia_campos_edicao(cds_);
        ui::FonteDados::avisaMudanca(cds_);
        btngravar_->setEnabled(false);
        btnalterar_->setEnabled(permite_gravar_tela);
        edtcadastro_->setFocus();
        throw;
    }
}

void JanelaCadastro::libera() {
    if (!guarda_) {
        return;
    }
    guarda_->trava.libera();
}

bool JanelaCadastro::bloqueado() const {
    return guarda_ && guarda_->trava.travado();
}

void JanelaCadastro::altera() {
    // Needs guarda_ set; both callers see to that. While segurando is true, the reload inside
    // btnalterarClick() does not release the lock in cdsAfterOpen().
    guarda_->segurando = true;
    try {
        btnalterarClick();
        if (!btnalterar_->isEnabled()) {
            bloqueia();
            // pendente() compares fields only in edit or insert state, so a row left in browse
            // state would hide what is typed next.
            if (cds_.state() == Estado::Browse) {
                cds_.edit();
            }
        }
    } catch (...) {
        guarda_->segurando = false;
        throw;
    }
    guarda_->segurando = false;
    // Taken last, so the snapshot holds the row as read again for this edit; it is skipped when
    // the lock fails.
    fotografa();
}

void JanelaCadastro::fotografa() {
    if (!guarda_) {
        return;
    }
    auto& foto = guarda_->foto;
    foto.clear();
    // A dataset that is empty but inserting still has a row being typed, and that one is recorded.
    // With no row at all the snapshot stays empty.
    if (!cds_.active() || (cds_.isEmpty() && cds_.state() != Estado::Insert)) {
        return;
    }
    for (int i = 0; i < cds_.fieldCount(); ++i) {
        foto.push_back(cds_.field(i).value());
    }
}

bool JanelaCadastro::pendente() {
    if (!guarda_ || !cds_.active()) {
        return false;
    }
    // Posted changes and the window's own pending data count in whatever state the dataset is. The
    // field comparison below is by value, so a name changed from A to B and back to A is no
    // change.
    if (cds_.changeCount() > 0 || (guarda_->regras.pendentes && guarda_->regras.pendentes())) {
        return true;
    }
    if (cds_.state() != Estado::Edit && cds_.state() != Estado::Insert) {
        return false;
    }
    const auto& foto = guarda_->foto;
    // A snapshot of another size, such as an empty one, cannot be compared, and the row is taken
    // as changed rather than lost without a question.
    if (foto.size() != static_cast<std::size_t>(cds_.fieldCount())) {
        return true;
    }
    for (int i = 0; i < cds_.fieldCount(); ++i) {
        // The code box is for finding a row; a code typed there is no change.
        if (cds_.field(i).fieldName() != d_.coluna_chave && !(cds_.field(i).value() == foto[static_cast<std::size_t>(i)])) {
            return true;
        }
    }
    return false;
}

void JanelaCadastro::confirmaFoco() {
    QWidget* f = focusWidget();
    // The code box finds rows; what is typed there changes none.
    if (f == edtcadastro_) {
        return;
    }
    // Function keys and the focusless buttons do not make the field lose focus, so its text may
    // not be in the row yet; pendente() would then miss it.
    if (auto* l = ui::ligacaoDe(f)) {
        l->confirmaPendente();
    }
}

// True means go ahead. No question is asked when the window is unguarded, when "Gravar" is
// disabled, or when nothing differs; otherwise the wording depends on whether the row is new or
// stored.
bool JanelaCadastro::podeDescartar() {
    if (!guarda_ || !btngravar_->isEnabled() || !pendente()) {
        return true;
    }
    return mostra_confirmacao(situacao_ != 0 ? guarda_->regras.pergunta_inclusao : guarda_->regras.pergunta_alteracao);
}

bool JanelaCadastro::enterDuploMemo(QPlainTextEdit* memo) {
    // The first Enter only counts and returns false; a null memo resets the count, so the two
    // calls must come in a row for the same purpose.
    if (!memo || entersMemo_ == 0) {
        entersMemo_ = memo ? 1 : 0;
        return false;
    }
    entersMemo_ = 0;
    // The break the first Enter made sits just before the cursor.
    QTextCursor cursor = memo->textCursor();
    // With "abc" and one Enter the text is "abc" plus a break; the second call removes that break,
    // leaves "abc" and returns true. Only one break goes, so blank lines typed earlier remain.
    if (cursor.position() > 0 && memo->document()->characterAt(cursor.position() - 1) == QChar::ParagraphSeparator) {
        cursor.deletePreviousChar();
    }
    return true;
}

}  // namespace zx::forms
