/*
 * Runs a window for a record made of a header and its lines, built by monta from a declaration
 * over the datasets of registro_. The window shows a new record, a stored one read-only, or a
 * stored one open for change; the enabled flags of btngravar_ and btnalterar_ carry that state,
 * and camposLiberados_ says whether fields take typing. A change goes through btnalterarClick,
 * which re-reads and locks, then btngravarClick, which validates, posts and stores. retrato_ keeps
 * the header as last shown, so that closing asks about real changes.
 */
#include "forms/janela_movimento.h"
#include "common/log_erro.h"

#include "app/registro_telas.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/ligacao_campo.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <QVBoxLayout>

namespace zx::forms {
namespace {

using EstadoDados = db::ClientDataSet::State;

bool editandoDados(const db::ClientDataSet& ds) {
    return ds.state() == EstadoDados::Edit || ds.state() == EstadoDados::Insert;
}

QPushButton* botaoMovimento(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Push buttons in a QDialog are auto-default, so without this Enter in a field could click one
    // of them.
    b->setAutoDefault(false);
    return b;
}

QToolButton* botaoNavegacao(QWidget* pai, const char* nome, const QString& dica, const QString& texto) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setText(texto);
    // A click leaves the focus where it was: the number field does not lose it, so no exit
    // handling runs before the navigation.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// The record is built from d_.registro because the parameter has been moved from by then; d_ must
// therefore be declared before registro_ in the class.
JanelaMovimento::JanelaMovimento(DeclaracaoJanelaMovimento declaracao, QWidget* parent)
    : ui::Janela(parent),
      d_(std::move(declaracao)),
      registro_(std::make_unique<RegistroMovimento>(dm->Firebird, d_.registro)) {
    monta();
}

// Takes ownership of a record object made by the caller, for windows that do not use the one built
// from the declaration.
JanelaMovimento::JanelaMovimento(DeclaracaoJanelaMovimento declaracao, std::unique_ptr<RegistroJanelaMovimento> proprio,
                                 QWidget* parent)
    : ui::Janela(parent), d_(std::move(declaracao)), registro_(std::move(proprio)) {
    monta();
}

void JanelaMovimento::monta() {
    setObjectName(d_.registro.tela);
    // The screen its opening checks; restaura_tela reloads the same one after a dialog.
    setProperty("tela_privilegio", d_.registro.tela);
    setWindowTitle(d_.titulo);
    titulo_tela_atual = windowTitle();
    registro_->abre({db::Value(empresa_atual)});  // nothing under number 0: empty

    // A line starts under its header's key.
    for (std::size_t i = 0; i < registro_->quantidadeDetalhes(); ++i) {
        registro_->detalhe(i).onNewRecord = [this](db::ClientDataSet& linha) {
            // Copied by name when the line is created, so the line dataset needs fields with the
            // same names as the header's key.
            for (const std::string& c : d_.registro.chave) {
                linha.fieldByName(c).setValue(cabecalho().fieldByName(c).value());
            }
        };
    }

    auto* linhaNumero = linhaNumero_ = new QHBoxLayout;
    auto* rotulo = new QLabel(d_.rotulo_numero, this);
    edtnumero_ = new QLineEdit(this);
    edtnumero_->setObjectName(QStringLiteral("edtnumero"));
    edtnumero_->setFixedWidth(80);
    rotulo->setBuddy(edtnumero_);
    edtnumero_->installEventFilter(this);
    ui::aplicaEstiloFoco(edtnumero_);
    btnAnterior_ = botaoNavegacao(this, "btnAnterior", QStringLiteral("Vai para o registro anterior"), QStringLiteral("<"));
    btnProximo_ = botaoNavegacao(this, "btnProximo", QStringLiteral("Vai para o próximo registro"), QStringLiteral(">"));
    linhaNumero->addWidget(rotulo);
    linhaNumero->addWidget(edtnumero_);
    linhaNumero->addWidget(btnAnterior_);
    linhaNumero->addWidget(btnProximo_);
    linhaNumero->addStretch();

    form_ = std::make_unique<ui::Formulario>(this, cabecalho());
    for (const ui::Controle& c : d_.cabecalho) {
        form_->adiciona(c);
    }

    auto* layout = layout_ = new QVBoxLayout(this);
    layout->addLayout(linhaNumero);
    layout->addLayout(form_->layout());

    for (std::size_t i = 0; i < d_.grades.size(); ++i) {
        const DeclaracaoGradeMovimento& dg = d_.grades[i];
        db::ClientDataSet& linhas = registro_->detalhe(dg.detalhe);
        Grade g;
        g.tabela = new QTableView(this);
        g.tabela->setObjectName(dg.nome);
        g.tabela->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background-color: black; color: white; }"));
        g.modelo = new ui::ModeloGrade(linhas, this);
        g.modelo->defineColunas(dg.colunas);
        ui::ligaGrade(g.tabela, g.modelo);
        g.teclas = new ui::GradeItens(g.tabela, g.modelo);
        g.teclas->numeraPor(dg.numeracao);
        g.teclas->podeIncluir = [this] { return emEdicao(); };
        // Header first: the header is checked and posted before its first line.
        g.teclas->aoEntrar = [this] {
            // With the focus in the grid and not on "Gravar", btngravarClick validates, posts the
            // header and returns before storing anything.
            if (btngravar_->isEnabled()) {
                btngravarClick();
            }
        };
        // The first declared column is the entry column. A grid without columns has none, and its
        // new lines count as untouched.
        const std::string entrada = dg.colunas.empty() ? std::string() : dg.colunas.front().campo;
        // A line placed by another way than its entry column (a product found by its code
        // where a barcode is typed) has been typed into all the same.
        g.teclas->linhaIntocada = [&linhas, entrada, modelo = g.modelo] {
            return entrada.empty() ||
                   (linhas.fieldByName(entrada).asString().trimmed().isEmpty() && !modelo->linhaNovaAlterada());
        };
        g.teclas->saltoColuna = dg.salto;
        g.teclas->colunasDecimais = dg.decimais;
        g.teclas->tecla = [this, i](int k, Qt::KeyboardModifiers m) { return teclaGrade(i, k, m); };
        if (dg.pergunta_exclusao) {
            g.teclas->confirmaExclusao = [this, i] {
                const DeclaracaoGradeMovimento& grade = d_.grades[i];
                return mostra_confirmacao(grade.pergunta_exclusao(registro_->detalhe(grade.detalhe)));
            };
        }
        if (!dg.totais.empty()) {
            for (const TotalMovimento& t : dg.totais) {
                // The aggregate is named after the header field, and somaCabecalho finds it by
                // that name: cabecalho TOTAL with linha VALOR gives SOMA_TOTAL = SUM(VALOR).
                linhas.addAggregate("SOMA_" + t.cabecalho, "SUM(" + t.linha + ")");
            }
            // Wraps the handler already on the dataset instead of replacing it. The old one runs
            // first, then the header totals are brought up to date.
            const auto soma = [this, i](auto antes) {
                return [this, i, antes](db::ClientDataSet& l) {
                    if (antes) {
                        antes(l);
                    }
                    somaCabecalho(i);
                };
            };
            linhas.afterPost = soma(linhas.afterPost);
            linhas.afterDelete = soma(linhas.afterDelete);
        }
        layout->addWidget(g.tabela);
        grades_.push_back(g);
    }

    btngravar_ = botaoMovimento(this, "btngravar", QStringLiteral("Gravar"));
    btnalterar_ = botaoMovimento(this, "btnalterar", QStringLiteral("Alterar"));
    btnlimpar_ = botaoMovimento(this, "btnlimpar", QStringLiteral("Limpar"));
    btnsair_ = botaoMovimento(this, "btnsair", QStringLiteral("Sair"));
    auto* botoes = linhaBotoes_ = new QHBoxLayout;
    for (auto* b : {btngravar_, btnalterar_, btnlimpar_, btnsair_}) {
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);

    const auto liga = [this](QAbstractButton* b, void (JanelaMovimento::*acao)()) {
        connect(b, &QAbstractButton::clicked, this, [this, acao] { executa([this, acao] { (this->*acao)(); }); });
    };
    liga(btngravar_, &JanelaMovimento::btngravarClick);
    liga(btnalterar_, &JanelaMovimento::btnalterarClick);
    liga(btnlimpar_, &JanelaMovimento::btnlimparClick);
    liga(btnAnterior_, &JanelaMovimento::btnAnteriorClick);
    liga(btnProximo_, &JanelaMovimento::btnProximoClick);
    // reject ends in done, so leaving by this button asks about unsaved changes just as closing
    // the window does.
    connect(btnsair_, &QPushButton::clicked, this, &QDialog::reject);

    // F7 and F8 move between records only while the number field has the focus; elsewhere in the
    // window they do nothing here.
    const auto noNumero = [this](void (JanelaMovimento::*acao)()) {
        return [this, acao] {
            if (focusWidget() == edtnumero_) {
                (this->*acao)();
            }
        };
    };
    defineTecla(Qt::Key_F7, noNumero(&JanelaMovimento::btnAnteriorClick));
    defineTecla(Qt::Key_F8, noNumero(&JanelaMovimento::btnProximoClick));
    defineTecla(Qt::Key_F10, [this] {
        if (btngravar_->isEnabled()) {
            // The save stores only with "Gravar" focused, as a click leaves it.
            btngravar_->setFocus();
            btngravarClick();
        }
    });
    // Both stay off until FormShow picks a state, so emEdicao is false and the grids take no lines
    // before that.
    btngravar_->setEnabled(false);
    btnalterar_->setEnabled(false);
    if (!d_.navegacao) {
        for (int i = 0; i < linhaNumero->count(); ++i) {
            // The stretch at the end of the row is a layout item without a widget, hence the null
            // test.
            if (QWidget* w = linhaNumero->itemAt(i)->widget()) {
                w->hide();
            }
        }
        btnalterar_->hide();
    }
}

JanelaMovimento::~JanelaMovimento() {
    limpa_sem_falha([this] { descarta(); });
    // The grids and bindings go while the rows they read still live.
    hide();
    // Left to the base class destructor, the children would be deleted after registro_, a member,
    // is gone, while grids and bindings still point at its datasets. Direct children are enough,
    // since each deletes its own.
    qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
    grades_.clear();
    form_.reset();
}

QWidget* JanelaMovimento::controle(const QString& nome) const {
    return findChild<QWidget*>(nome);
}

QWidget* JanelaMovimento::campo(const QString& nome) const {
    return controle(nome);
}

QLabel* JanelaMovimento::rotulo(const QString& nome) const {
    return form_->rotulo(nome);
}

ui::LigacaoCampo* JanelaMovimento::ligacao(const QString& nome) const {
    return form_->ligacao(nome);
}

void JanelaMovimento::focaCampo(const QString& nome) {
    QWidget* w = campo(nome);
    if (!w) {
        return;
    }
    // Climbs from the field to the window and brings forward the page that holds it in each tab
    // widget on the way, nested ones included. A field on a hidden page could not take the focus.
    for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget()) {
        if (auto* abas = qobject_cast<QTabWidget*>(p)) {
            for (int i = 0; i < abas->count(); ++i) {
                if (abas->widget(i)->isAncestorOf(w)) {
                    abas->setCurrentIndex(i);
                }
            }
        }
    }
    w->setFocus();
}

void JanelaMovimento::adicionaLinha(QBoxLayout* onde, const LinhaCabecalho& linha,
                                    const std::function<void(const QString& campo)>& consulta) {
    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    for (const ui::Controle& c : linha.controles) {
        form_->adiciona(c, h);
        if (std::find(linha.consultas.begin(), linha.consultas.end(), c.nome) == linha.consultas.end()) {
            continue;
        }
        // The button's name swaps the field's three-letter prefix for "sb": edtcliente gives
        // sbcliente. Names in linha.consultas must match the control names exactly, or no button
        // appears.
        auto* b = botaoConsulta(QStringLiteral("sb") + c.nome.mid(3));
        // Beside the edit, below the labels; no stretch, so the row never grows taller.
        auto* col = new QVBoxLayout;
        col->addWidget(b, 0, Qt::AlignBottom);
        h->addLayout(col);
        // Without a callback the button is still created, and the caller can find it by name and
        // connect it.
        if (consulta) {
            connect(b, &QToolButton::clicked, this, [this, consulta, nome = c.nome] { executa([&] { consulta(nome); }); });
        }
    }
    h->addStretch();
    onde->addLayout(h);
}

// The edit is not added to form_, so no dataset field feeds it: the caller keeps the returned
// pointer and sets the text.
QLineEdit* JanelaMovimento::exibicao(QBoxLayout* onde, const char* nome, const QString& rotulo, int largura) {
    auto* v = new QVBoxLayout;
    v->addWidget(new QLabel(rotulo, this));
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFixedWidth(largura);
    v->addWidget(e);
    onde->addLayout(v);
    return e;
}

QToolButton* JanelaMovimento::botaoConsulta(const QString& nome) {
    auto* b = new QToolButton(this);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(QStringLiteral("Consulta (F4)"));
    return b;
}

QPushButton* JanelaMovimento::botao(const char* nome, const QString& texto) {
    return botaoMovimento(this, nome, texto);
}

// Meant to be called once, before the other page methods. A second call would replace abas_ while
// paginas_ still began with the first call's pages.
QTabWidget* JanelaMovimento::montaAbas(const QString& nome, const std::vector<std::pair<QString, QString>>& paginas) {
    abas_ = new QTabWidget(this);
    abas_->setObjectName(nome);
    for (const auto& [pagina, titulo] : paginas) {
        auto* p = new QWidget(abas_);
        p->setObjectName(pagina);
        auto* v = new QVBoxLayout(p);
        v->setSpacing(2);
        abas_->addTab(p, titulo);
        paginas_.push_back(p);
    }
    return abas_;
}

// The index is the order of creation in montaAbas, not a position in the tab bar; a number out of
// range throws.
QWidget* JanelaMovimento::paginaAba(std::size_t i) const {
    return paginas_.at(i);
}

void JanelaMovimento::mostraPagina(std::size_t i, bool visivel) {
    abas_->setTabVisible(abas_->indexOf(paginaAba(i)), visivel);
}

bool JanelaMovimento::paginaVisivel(std::size_t i) const {
    return abas_->isTabVisible(abas_->indexOf(paginaAba(i)));
}

void JanelaMovimento::selecionaPagina(std::size_t i) {
    abas_->setCurrentWidget(paginaAba(i));
}

// Puts the focus on the number when the lock fails and passes the error on, so the caller's action
// stops.
void JanelaMovimento::bloqueiaRegistro() {
    try {
        registro_->bloqueia();
    } catch (...) {
        edtnumero_->setFocus();
        throw;
    }
}

// Tells a first Enter in a memo, which breaks the line, from a second one in a row, which is
// reported as Segundo. Enter, Enter gives Quebra then Segundo; Enter, a letter, Enter gives Quebra
// both times, because another key resets the count.
JanelaMovimento::EnterMemo JanelaMovimento::enterMemo(QWidget* w, const QEvent* evento) {
    if (evento->type() == QEvent::KeyRelease) {
        // The stored pointer is compared and never read through. Clearing it on release keeps a
        // later event at the same address from passing for the old one.
        ultimoEnterMemo_ = nullptr;
        return EnterMemo::Fora;
    }
    if (evento->type() != QEvent::KeyPress) {
        return EnterMemo::Fora;
    }
    const auto* k = static_cast<const QKeyEvent*>(evento);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) {
        enterMemo_ = 0;
        return EnterMemo::Fora;
    }
    // Key events may arrive at the memo itself or at a child such as its viewport, so the parent
    // is tried as well.
    auto* memo = qobject_cast<QPlainTextEdit*>(w);
    if (!memo) {
        memo = qobject_cast<QPlainTextEdit*>(w->parentWidget());
    }
    if (!memo || k->modifiers() != Qt::NoModifier) {
        return EnterMemo::Fora;
    }
    // The memo hands the same key event on once more: each press counts once.
    if (evento == ultimoEnterMemo_) {
        return EnterMemo::Quebra;
    }
    ultimoEnterMemo_ = evento;
    if (++enterMemo_ < 2) {
        return EnterMemo::Quebra;
    }
    enterMemo_ = 0;
    // Removes the line break the first Enter put in. textCursor returns a copy, but an edit
    // through it still changes the document.
    memo->textCursor().deletePreviousChar();
    return EnterMemo::Segundo;
}

// True for a new record and for a stored one open for change; false when the user may not save,
// since btngravar_ then stays off.
bool JanelaMovimento::emEdicao() const {
    return !btnalterar_->isEnabled() && btngravar_->isEnabled();
}

std::vector<db::Value> JanelaMovimento::chaveInicial() const {
    return {db::Value(empresa_atual)};
}

// The number must be the last key column, and the key must have at least one column. With two
// columns company 1 and number 57 give {1, 57}; with three, a middle value that chaveInicial does
// not supply is a default db::Value.
std::vector<db::Value> JanelaMovimento::chaveCom(int numero) const {
    std::vector<db::Value> k = chaveInicial();
    k.resize(d_.registro.chave.size() - 1);
    k.emplace_back(numero);
    return k;
}

void JanelaMovimento::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    // A window hidden and shown again gets another show event; the flag keeps FormShow from
    // running twice and clearing the record on screen.
    if (!mostrada_) {
        mostrada_ = true;
        executa([this] { FormShow(); });
    }
}

void JanelaMovimento::FormShow() {
    if (!verifica_privilegio_tela(dm->Firebird, d_.registro.tela, d_.titulo)) {
        // The window is still being shown at this point, so the closing waits for the event loop.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // numero_documento is shared between windows: it is read here when the declaration allows it,
    // and mostraGravado writes it. If the number is not found, the window falls through to a new
    // record.
    if (d_.abre_documento_entregue && numero_documento >= 1 && registro_->abre(chaveCom(numero_documento))) {
        mostraGravado();
        return;
    }
    btnlimparClick();
}

void JanelaMovimento::aplicaEdicao() {
    const auto aplica = [this](db::ClientDataSet& ds) {
        if (!ds.active()) {
            return;
        }
        for (int i = 0; i < ds.fieldCount(); ++i) {
            db::Field& f = ds.field(i);
            // Key fields keep the readOnly they have; the rest follow camposLiberados_. The bound
            // controls are told afterwards, when the flags are already right.
            if (!f.isKey()) {
                f.readOnly = !camposLiberados_;
            }
        }
        ui::FonteDados::avisaMudanca(ds);
    };
    aplica(cabecalho());
    for (std::size_t i = 0; i < registro_->quantidadeDetalhes(); ++i) {
        aplica(registro_->detalhe(i));
    }
}

void JanelaMovimento::libera_edicao_campos() {
    camposLiberados_ = true;
    aplicaEdicao();
}

void JanelaMovimento::bloqueia_edicao_campos() {
    camposLiberados_ = false;
    aplicaEdicao();
}

void JanelaMovimento::atualizaTela() {
    const int n = registro_->numero();
    // Pads with zeros to the declared width: number 42 with six digits shows 000042. A record
    // without a number shows a blank field.
    edtnumero_->setText(n > 0 ? QStringLiteral("%1").arg(n, d_.digitos_numero, 10, QLatin1Char('0')) : QString());
    edtnumero_->setModified(false);
    aplicaEdicao();
    // Taken last, so that alterado compares with what the user was actually shown.
    retrato_ = valoresCabecalho();
}

std::vector<db::Value> JanelaMovimento::valoresCabecalho() {
    std::vector<db::Value> v;
    db::ClientDataSet& c = cabecalho();
    // A header in insert state has values although its dataset may still count as empty. With no
    // row at all the result is an empty list.
    if (c.active() && (!c.isEmpty() || c.state() == EstadoDados::Insert)) {
        for (int i = 0; i < c.fieldCount(); ++i) {
            v.push_back(c.field(i).value());
        }
    }
    return v;
}

// Looks at posted changes waiting to be stored, then at grid lines still being typed, and last at
// an unposted header, which counts if it differs from retrato_.
bool JanelaMovimento::alterado() {
    if (cabecalho().active() && cabecalho().changeCount() > 0) {
        return true;
    }
    for (std::size_t i = 0; i < registro_->quantidadeDetalhes(); ++i) {
        db::ClientDataSet& l = registro_->detalhe(i);
        if (l.active() && l.changeCount() > 0) {
            return true;
        }
    }
    for (const Grade& g : grades_) {
        if (editandoDados(g.teclas->dataSet()) && !g.teclas->linhaIntocada()) {
            return true;
        }
    }
    // A new record only shown, or a stored one opened and left as it was, asks nothing.
    return editandoDados(cabecalho()) && valoresCabecalho() != retrato_;
}

QWidget* JanelaMovimento::primeiroCampo() const {
    return d_.cabecalho.empty() ? nullptr : controle(d_.cabecalho.front().nome);
}

void JanelaMovimento::focaPrimeiroCampo() {
    QWidget* w = primeiroCampo();
    (w ? w : static_cast<QWidget*>(edtnumero_))->setFocus();
}

void JanelaMovimento::mostraGravado() {
    inclusao_ = false;
    numero_documento = registro_->numero();
    btngravar_->setEnabled(false);
    btnalterar_->setEnabled(permite_gravar_tela);
    // Set before atualizaTela, which spreads the flag to the fields.
    camposLiberados_ = false;
    atualizaTela();
}

void JanelaMovimento::mostraNovo() {
    inclusao_ = true;
    btngravar_->setEnabled(permite_gravar_tela);
    btnalterar_->setEnabled(false);
    camposLiberados_ = permite_gravar_tela;
    if (permite_gravar_tela) {
        // Runs before atualizaTela, so values it fills in become part of retrato_ and an untouched
        // new record closes without a question.
        novoRegistro();
    }
    atualizaTela();
    focaPrimeiroCampo();
}

void JanelaMovimento::btnlimparClick() {
    // Runs while the old record is still loaded. Nothing is asked here: pending changes are the
    // caller's concern.
    antesLimpar();
    registro_->limpa();
    registro_->novo(chaveInicial());
    mostraNovo();
}

void JanelaMovimento::edtnumeroExit() {
    bool ok = false;
    // Blank or non-numeric text counts as 0, which leads to a new record.
    int n = edtnumero_->text().trimmed().toInt(&ok);
    if (!ok) {
        n = 0;
    }
    // Passing through the field must not reload or clear anything. On a new record without a
    // number, a blank untouched field gives 0 == 0 and returns here.
    if (!edtnumero_->isModified() && n == registro_->numero()) {
        return;
    }
    edtnumero_->setModified(false);
    if (n > 0 && registro_->abre(chaveCom(n))) {
        mostraGravado();
        return;
    }
    registro_->limpa();
    registro_->novo(chaveInicial());
    // A number that is not found is handed to the fresh record after novo, so the user goes on
    // with a new record under what was typed.
    registro_->numeroDigitado(n);
    mostraNovo();
}

void JanelaMovimento::btnAnteriorClick() {
    // When there is no record in that direction, the window stays as it is.
    if (registro_->anterior()) {
        mostraGravado();
    }
}

void JanelaMovimento::btnProximoClick() {
    if (registro_->proximo()) {
        mostraGravado();
    }
}

// Reads the record again from the database, so that a change or a deletion starts from its present
// contents. False for a new record, or when the number can no longer be opened.
bool JanelaMovimento::releGravado() {
    const int n = registro_->numero();
    return n >= 1 && registro_->estado() == RegistroMovimento::Estado::Gravado && registro_->abre(chaveCom(n));
}

void JanelaMovimento::btnalterarClick() {
    if (!releGravado()) {
        mostra_mensagem(d_.aviso_inexistente.isEmpty()
                            ? d_.item + QStringLiteral(" não Informado ou Inexistente. Verifique...")
                            : d_.aviso_inexistente);
        btnlimparClick();
        throw Abort();
    }
    atualizaTela();
    // Judges the values just re-read. Its result is not used, so it can refuse the change only by
    // throwing, which leaves the record unlocked and read-only.
    podeAlterar();
    // Another workstation holding the record stops here with the database's error; what was
    // pending is dropped by the lock itself.
    try {
        registro_->bloqueia();
    } catch (...) {
        atualizaTela();
        edtnumero_->setFocus();
        throw;
    }
    // The buttons switch only once the lock is held, and emEdicao turns true from here if the user
    // may save.
    btnalterar_->setEnabled(false);
    btngravar_->setEnabled(permite_gravar_tela);
    libera_edicao_campos();
    focaPrimeiroCampo();
}

// Works in two stages. The first validates and posts lines and header in memory, and is all that
// entering a grid needs; the second, reached with the focus on "Gravar", stores the record.
void JanelaMovimento::btngravarClick() {
    if (btnalterar_->isEnabled() || !btngravar_->isEnabled()) {
        return;  // a stored record not opened for change
    }
    // Text typed and not yet left goes into the row first.
    if (auto* f = qobject_cast<QLineEdit*>(focusWidget())) {
        // Edits outside the form have no binding and are skipped.
        if (auto* l = form_->ligacao(f->objectName()); l && f->isModified()) {
            l->grava();
        }
    }
    // Comes before any post, so a failed check leaves lines and header in the state they were in.
    valida();
    // A line still being typed is kept, with its checks, unless it was never typed into:
    // cancelling it would lose what the user sees in the grid.
    for (std::size_t i = 0; i < registro_->quantidadeDetalhes(); ++i) {
        db::ClientDataSet& linhas = registro_->detalhe(i);
        const auto g = std::find_if(grades_.begin(), grades_.end(),
                                    [&linhas](const Grade& x) { return &x.teclas->dataSet() == &linhas; });
        if (g == grades_.end() || !editandoDados(linhas) || g->teclas->linhaIntocada() ||
            descartaLinhaAoGravar(i)) {
            linhas.cancel();
        } else {
            linhas.post();
        }
    }
    // The header goes after the lines because posting a line of a grid with totals runs
    // somaCabecalho, which edits and posts the header itself.
    if (editandoDados(cabecalho())) {
        cabecalho().post();
    }
    if (!btngravar_->hasFocus()) {
        return;  // validated and posted for the lines; nothing stored
    }
    antesGravar();
    // Worked out before grava, since storing can change the record's state.
    const bool novo = inclusao_ || registro_->estado() != RegistroMovimento::Estado::Gravado;
    try {
        if (!verifica_senha_prevencao(novo)) {
            gravacaoRecusada();
            return;
        }
        if (!novo) {
            registro_->bloqueia();
            registro_->libera();
        }
    } catch (...) {
        // A failed password check or lock gets the same handling as a refusal, and then the error
        // goes on to the caller.
        gravacaoRecusada();
        throw;
    }
    if (!registro_->grava()) {
        // Refused: everything stays as typed, still pending.
        gravacaoRecusada();
        // This renews retrato_, yet closing still asks, because alterado checks the pending
        // changes first.
        atualizaTela();
        return;
    }
    numero_documento = registro_->numero();
    aposGravar();
    // Reopening shows the record as stored. When the window does not keep it, or it cannot be
    // reopened, a new record starts.
    if (mantemGravado() && registro_->abre(chaveCom(registro_->numero()))) {
        mostraGravado();
        return;
    }
    btnlimparClick();
}

// campo_descricao names the header field quoted in the question. Whether the user agrees or not,
// the window ends on a new record.
void JanelaMovimento::exclui_gravado(const QString& pergunta, const std::string& campo_descricao,
                                     const QString& item) {
    if (!releGravado()) {
        mostra_aviso_exclusao_invalida(item);
        btnlimparClick();
        return;
    }
    if (confirma_exclusao(pergunta, cabecalho().fieldByName(campo_descricao).asString())) {
        // The lock is tried before the delete, so an error from it leaves the record untouched.
        registro_->bloqueia();
        registro_->libera();
        cabecalho().deleteRecord();
        registro_->grava();
    }
    btnlimparClick();
}

// Talks to the lookup through shared variables: the typed text goes in by texto_retorno and the
// chosen code comes back in codigo_retorno. The code is zeroed first, or one left by an earlier
// lookup would pass for a choice.
void JanelaMovimento::consultaNumero(const QString& tela) {
    texto_retorno = edtnumero_->text().trimmed();
    codigo_retorno = 0;
    filtro_relatorio.clear();
    abreTela(tela, this);
    restaura_tela(dm->Firebird, *this);
    if (codigo_retorno < 1) {
        return;
    }
    // Pending header changes are dropped only now that a code was chosen; leaving the lookup
    // without one returns above and keeps the record as it was.
    descarta_pendentes(cabecalho());
    if (registro_->abre(chaveCom(codigo_retorno))) {
        mostraGravado();
    } else {
        btnlimparClick();
    }
}

void JanelaMovimento::somaCabecalho(std::size_t grade) {
    const DeclaracaoGradeMovimento& dg = d_.grades[grade];
    db::ClientDataSet& linhas = registro_->detalhe(dg.detalhe);
    db::ClientDataSet& cab = cabecalho();
    if (!editandoDados(cab)) {
        cab.edit();
    }
    for (const TotalMovimento& t : dg.totais) {
        const db::Value v = linhas.aggregateByName("SOMA_" + t.cabecalho).value();
        // With no lines left the sum is null, and the header gets 0 instead.
        cab.fieldByName(t.cabecalho).setValue(v.isNull() ? 0.0 : arredonda_valor(v.asDouble(), t.casas));
    }
    cab.post();
}

bool JanelaMovimento::teclaGrade(std::size_t i, int tecla, Qt::KeyboardModifiers mods) {
    if (mods != Qt::NoModifier || (tecla != Qt::Key_F3 && tecla != Qt::Key_F4)) {
        return false;
    }
    const DeclaracaoGradeMovimento& dg = d_.grades[i];
    // The actions are keyed by column number. Without a current cell the column is -1, which
    // normally has no action, so the key goes back to the grid.
    const int coluna = grades_[i].tabela->currentIndex().column();
    const auto& acoes = tecla == Qt::Key_F3 ? dg.registro : dg.consulta;
    const auto it = acoes.find(coluna);
    if (it == acoes.end()) {
        return false;
    }
    // A lookup changes the line only while the record is being edited; a registration window
    // opens either way.
    if (tecla == Qt::Key_F3 || emEdicao()) {
        it->second();
        restaura_tela(dm->Firebird, *this);
    }
    // The key counts as handled even when F4 did nothing because the record is not in edition.
    return true;
}

bool JanelaMovimento::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtnumero_ && evento->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        // Only a move to another control of this window is an exit (not a lookup opening).
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && isVisible()) {
            executa([this] { edtnumeroExit(); });
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

// Called by done and again by the destructor, so it has to bear a second run. Lines are dropped
// before the header they belong to.
void JanelaMovimento::descarta() {
    registro_->libera();
    for (std::size_t i = 0; i < registro_->quantidadeDetalhes(); ++i) {
        descarta_pendentes(registro_->detalhe(i));
    }
    descarta_pendentes(cabecalho());
}

// QDialog's accept and reject both end here, so this is where unsaved changes are caught.
// Returning without calling the base method is what keeps the window open.
void JanelaMovimento::done(int resultado) {
    if (alterado()) {
        const bool novo = inclusao_ || registro_->estado() != RegistroMovimento::Estado::Gravado;
        if (!mostra_confirmacao(novo ? d_.pergunta_inclusao : d_.pergunta_alteracao)) {
            return;  // "Não": the window stays open with its changes
        }
    }
    descarta();
    ui::FonteDados::avisaMudanca(cabecalho());
    ui::Janela::done(resultado);
}

}  // namespace zx::forms
