/*
 * Shows a lookup window described by a DeclaracaoConsulta and hands the chosen key back in the
 * globals `codigo_retorno` or `texto_retorno`. A list with `em_memoria` is loaded whole by
 * `constroiLista` and searched locally; other lists are queried by `executa_consulta` and read on
 * in packets by `cdsAfterScroll` as the cursor reaches an end. `texto_retorno` is also the search
 * text on the way in, `ordem_consulta` holds the reading direction, and `consulta_em_andamento`
 * keeps the scrolls of a reload from starting another query. The first load waits for the first
 * show; afterwards keys reach `pesquisaDigitada` through `eventFilter`.
 */
#include "forms/consulta.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"
#include "platform/ui/modelo_grade.h"

#include <QCheckBox>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace zx::forms {
namespace {

// Every key of a tie-break of several columns ("C.EMISSAO, C.NUMERO") in the direction read:
// a descending page must take the rows nearest the ones already shown. A key declared
// descending ("N.RECEBIMENTO DESC": a supplier's latest first) stays so both ways.
std::string chaves_na_direcao(const std::string& chaves, const std::string& dir) {
    static const std::string kDesc = " DESC";
    std::string r;
    std::size_t inicio = 0;
    // The last key ends at `chaves.size()`, which puts `inicio` one past it and stops the loop.
    // With " DESC", "C.EMISSAO, N.RECEBIMENTO DESC" becomes "C.EMISSAO DESC, N.RECEBIMENTO DESC".
    // Every comma is a cut, so a key must not hold a function call with several arguments.
    while (inicio <= chaves.size()) {
        const std::size_t fim = std::min(chaves.find(',', inicio), chaves.size());
        if (!r.empty()) {
            r += ",";
        }
        std::string chave = chaves.substr(inicio, fim - inicio);
        // Trailing spaces go first, or "N.NUMERO DESC " would not be recognised as descending and
        // would get the word twice.
        while (!chave.empty() && chave.back() == ' ') {
            chave.pop_back();
        }
        const bool ja_desc = chave.size() >= kDesc.size() &&
                             chave.compare(chave.size() - kDesc.size(), kDesc.size(), kDesc) == 0;
        r += ja_desc ? chave : chave + dir;
        inicio = fim + 1;
    }
    return r;
}

// Each row's colours come from the window (inactive rows red unless a member says otherwise).
class ModeloConsulta : public ui::ModeloGrade {
public:
    using Cores = std::function<void(int linha, QColor& texto, QColor& fundo)>;
    using Fonte = std::function<QVariant(int coluna)>;
    ModeloConsulta(db::ClientDataSet& ds, QObject* pai, Cores cores, Fonte fonte)
        : ui::ModeloGrade(ds, pai), cores_(std::move(cores)), fonte_(std::move(fonte)) {}

    // Font and colours are answered here, the other roles by the base model. A colour the callback
    // leaves unset returns an empty QVariant, which makes the view use its default instead of
    // asking the base class.
    QVariant data(const QModelIndex& i, int papel) const override {
        if (papel == Qt::FontRole && fonte_) {
            if (QVariant f = fonte_(i.column()); f.isValid()) {
                return f;
            }
        }
        if ((papel == Qt::ForegroundRole || papel == Qt::BackgroundRole) && cores_) {
            QColor texto, fundo;
            cores_(i.row(), texto, fundo);
            const QColor& c = papel == Qt::ForegroundRole ? texto : fundo;
            return c.isValid() ? QVariant(c) : QVariant();
        }
        return ui::ModeloGrade::data(i, papel);
    }

private:
    Cores cores_;
    Fonte fonte_;
};

// Plain ASCII ranges, so an accented letter does not start a search; it has to be typed in the
// prompt once that is open.
bool letraOuDigito(QChar c) {
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

}  // namespace

// The dataset is configured before the grid and its model are built on it, and the boxes exist
// before the keys that flip them are defined. Nothing is queried here; that waits for `FormShow`.
JanelaConsulta::JanelaConsulta(DeclaracaoConsulta declaracao, QWidget* parent)
    : ui::Janela(parent), d_(std::move(declaracao)) {
    setObjectName(d_.tela);
    setWindowTitle(d_.titulo);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    titulo_tela_atual = windowTitle();
    minimo_registros_consulta = d_.minimo_registros;

    if (d_.em_memoria) {
        // The key's type must agree with the value `constroiLista` writes and `findNearest`
        // compares: text of up to 10 characters or an integer.
        const auto chave = d_.chave_texto ? db::ColumnInfo::Type::String : db::ColumnInfo::Type::Integer;
        std::vector<std::tuple<const char*, db::ColumnInfo::Type, int>> defs{
            {"CADASTRO", chave, d_.chave_texto ? 10 : 0},
            {"DESCRICAO", db::ColumnInfo::Type::String, 150},
            {"INATIVO", db::ColumnInfo::Type::String, 1},
            {"DETALHAMENTO", db::ColumnInfo::Type::Blob, 0}};
        for (const auto& c : d_.colunas_adicionais) {
            defs.emplace_back(c.campo, db::ColumnInfo::Type::String, 50);
        }
        for (auto [nome, tipo, tamanho] : defs) {
            db::FieldDef f;
            f.name = nome;
            f.type = tipo;
            f.size = tamanho;
            cds_.addFieldDef(f);
        }
        cds_.createDataSet();
    } else {
        // Which database: decided once, when the window is made.
        const bool caixa = d_.frente_caixa && origem_dados == QLatin1String("Frente Caixa") && dm_frente_caixa;
        provider_ = std::make_unique<db::Provider>(caixa ? dm_frente_caixa->Firebird : dm->Firebird, d_.tabela);
        cds_.setProvider(provider_.get());
        cds_.setPacketRecords(30);
        // Packets are asked for explicitly with `getNextPacket` in `cdsAfterScroll`, so the
        // dataset must not fetch more by itself.
        cds_.setFetchOnDemand(false);
    }
    cds_.afterScroll = [this](db::ClientDataSet&) { cdsAfterScroll(); };

    dbconsulta_ = new QTableView(this);
    dbconsulta_->setObjectName(QStringLiteral("dbconsulta"));
    dbconsulta_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbconsulta_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbconsulta_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are chosen whole: Tab leaves the grid for the buttons (inside it Tab would cycle the
    // cells for ever, and "Novo" could not be reached by keyboard).
    dbconsulta_->setTabKeyNavigation(false);
    dbconsulta_->verticalHeader()->hide();
    dbconsulta_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: black; color: white; }"));
    // Without declared modes there is one, by description on F2, with the code as tie-break. The
    // list of modes is thus not empty from here on, which `pesquisaDigitada` relies on when it
    // uses `caixas_[0]`.
    if (d_.modos.empty()) {
        ModoPesquisa m;
        m.caixa = "cbdescricao";
        m.rotulo = d_.rotulo_pesquisa;
        m.tecla = Qt::Key_F2;
        m.expressao = d_.campo_descricao;
        m.campo = d_.campo_descricao;
        m.desempate = d_.expressao_codigo;
        m.desempate_campo = "CADASTRO";
        m.titulo_prompt = d_.titulo_descricao;
        m.tamanho_prompt = d_.tamanho_descricao;
        d_.modos.push_back(m);
    }
    // `colunasGrade_`, `larguras_` and `visiveis_` run in parallel, one entry per grid column, and
    // must grow together.
    auto& colunas = colunasGrade_;
    if (d_.colunas.empty()) {
        colunas = {{"CADASTRO", d_.titulo_codigo, {}, true}, {d_.campo_descricao, d_.titulo_descricao, {}, true}};
        larguras_ = {55, 425};
        if (d_.tem_inativo) {
            colunas.push_back({"INATIVO", QStringLiteral("Inativo"), {}, true});
            larguras_.push_back(0);
        }
        // INATIVO is a hidden column because `coresLinha` reads it through the model. Without it
        // there are two columns, and the resize cuts the third flag, so that the additional
        // columns below start at the right index.
        visiveis_ = {true, true, false};
        visiveis_.resize(colunas.size());
        for (const auto& c : d_.colunas_adicionais) {
            colunas.push_back({c.campo, c.titulo, c.formato, true});
            larguras_.push_back(c.largura);
            visiveis_.push_back(c.visivel);
        }
    } else {
        for (const auto& c : d_.colunas) {
            colunas.push_back({c.campo, c.titulo, c.formato, true});
            larguras_.push_back(c.largura);
            visiveis_.push_back(c.visivel);
        }
    }
    for (size_t i = 0; i < colunas.size(); ++i) {
        colunaDoCampo_[colunas[i].campo] = static_cast<int>(i);
    }
    modelo_ = new ModeloConsulta(cds_, this, [this](int linha, QColor& texto, QColor& fundo) {
        // The default layout without an inactive flag has nothing to colour by. Declared columns
        // still reach `coresLinha`, which a window may override.
        if (!d_.tem_inativo && d_.colunas.empty()) {
            return;
        }
        coresLinha(
            [this, linha](const char* campo) {
                const auto c = colunaDoCampo_.find(campo);
                // A field that is no grid column reads as empty text, so it colours the row like
                // an active one.
                return c == colunaDoCampo_.end()
                           ? QString()
                           : modelo_->data(modelo_->index(linha, c->second), Qt::DisplayRole).toString();
            },
            texto, fundo);
    }, [this](int coluna) { return fonteColuna(coluna); });
    // A dataset that is already open takes its columns now. One still closed gets them in
    // `afterOpen`, and again at every reopening, followed by the widths and hidden columns.
    if (cds_.active()) {
        modelo_->defineColunas(colunasGrade_);
    } else {
        cds_.afterOpen = [this](db::ClientDataSet&) {
            modelo_->defineColunas(colunasGrade_);
            aplicaColunas();
        };
    }
    ui::ligaGrade(dbconsulta_, modelo_);
    aplicaColunas();
    dbconsulta_->setMinimumSize(520, 300);
    connect(dbconsulta_, &QTableView::doubleClicked, this, [this] { executa([this] { btnselecionarClick(); }); });

    for (size_t i = 0; i < d_.modos.size(); ++i) {
        auto* caixa = new QCheckBox(d_.modos[i].rotulo, this);
        caixa->setObjectName(QString::fromLatin1(d_.modos[i].caixa));
        // At most the first box starts ticked. With none ticked the search is by code, which
        // `modoAtual` reports as -1.
        caixa->setChecked(i == 0 && d_.descricao_inicial);
        // `clicked` is emitted for the user's clicks and not for `setChecked`, so the ticks the
        // code changes do not come back into `alternaModo`.
        connect(caixa, &QCheckBox::clicked, this, [this, i](bool marcada) { alternaModo(i, marcada); });
        caixas_.push_back(caixa);
    }
    cbinativo_ = new QCheckBox(QStringLiteral("Listar os Inativos ( F12 )"), this);
    cbinativo_->setObjectName(QStringLiteral("cbinativo"));
    cbinativo_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    connect(cbinativo_, &QCheckBox::clicked, this, [this] { executa([this] { cbinativoClick(); }); });
    if (!d_.tem_inativo && !d_.tecla_f12) {
        cbinativo_->hide();
    }

    btnnovo_ = new QPushButton(QStringLiteral("Novo"), this);
    btnnovo_->setObjectName(QStringLiteral("btnnovo"));
    btnselecionar_ = new QPushButton(QStringLiteral("Selecionar"), this);
    btnselecionar_->setObjectName(QStringLiteral("btnselecionar"));
    btnSair_ = new QPushButton(QStringLiteral("Sair"), this);
    btnSair_->setObjectName(QStringLiteral("btnSair"));
    for (auto* b : {btnnovo_, btnselecionar_, btnSair_}) {
        b->setAutoDefault(false);
    }
    connect(btnnovo_, &QPushButton::clicked, this, [this] { btnnovoClick(); });
    connect(btnselecionar_, &QPushButton::clicked, this, [this] { executa([this] { btnselecionarClick(); }); });
    connect(btnSair_, &QPushButton::clicked, this, [this] { btnSairClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dbconsulta_);
    if (d_.em_memoria) {
        medetalhamento_ = new QPlainTextEdit(this);
        medetalhamento_->setObjectName(QStringLiteral("medetalhamento"));
        medetalhamento_->setReadOnly(true);
        medetalhamento_->setFocusPolicy(Qt::NoFocus);
        medetalhamento_->setFixedHeight(80);
        // The memo shows the full text of the current row, as the DESCRICAO column holds a single
        // line of at most 150 characters.
        ui::ligaMemo(medetalhamento_, cds_, "DETALHAMENTO");
        layout->addWidget(medetalhamento_);
    }
    auto* linha = new QHBoxLayout;
    for (auto* caixa : caixas_) {
        linha->addWidget(caixa);
    }
    linha->addWidget(cbinativo_);
    linha->addStretch();
    for (auto* b : {btnnovo_, btnselecionar_, btnSair_}) {
        linha->addWidget(b);
    }
    layout->addLayout(linha);

    for (size_t i = 0; i < d_.modos.size(); ++i) {
        if (d_.modos[i].tecla) {
            defineTecla(d_.modos[i].tecla, [this, i] {
                // A box the company hides or disables takes no key either.
                if (caixas_[i]->isEnabled()) {
                    // The wanted state is passed while the box still has the old one; that
                    // difference is how `alternaModo` tells a key from a click.
                    alternaModo(i, !caixas_[i]->isChecked());
                }
            });
        }
    }
    // The supplier type has no inactive flag: there F12 does nothing (never other companies).
    if (d_.tecla_f12 && d_.tem_inativo) {
        defineTecla(Qt::Key_F12, [this] {
            cbinativo_->setChecked(!cbinativo_->isChecked());
            cbinativoClick();
        });
    } else {
        defineTecla(Qt::Key_F12, [] {});
    }
    defineTecla(Qt::Key_Escape, [this] { btnSairClick(); });
}

JanelaConsulta::~JanelaConsulta() {
    // Cleared before anything is torn down, so that a scroll caused by the teardown cannot call
    // into a window that is half gone.
    cds_.afterScroll = nullptr;
    // The grid, its model and the memo go while the dataset they read still lives.
    hide();
    qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
    cds_.close();
}

// A list in memory has no provider and reads from the main connection.
db::Connection& JanelaConsulta::banco() const {
    return provider_ ? provider_->connection() : dm->Firebird;
}

// The lowest ticked box wins. -1 means no box is ticked and the search goes by code; callers must
// test for it before indexing `d_.modos`.
int JanelaConsulta::modoAtual() const {
    for (size_t i = 0; i < caixas_.size(); ++i) {
        if (caixas_[i]->isChecked()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Ticks one box and unticks the rest; -1 unticks them all.
void JanelaConsulta::marcaModo(int modo) {
    for (size_t i = 0; i < caixas_.size(); ++i) {
        caixas_[i]->setChecked(static_cast<int>(i) == modo);
    }
}

void JanelaConsulta::alternaModo(size_t modo, bool marcada) {
    // A click has already toggled the box; a key has not.
    int anterior = modoAtual();
    // If the box already has the wanted state, a click changed it and the previous mode has to be
    // worked out. Clicking box 0 while box 1 was ticked leaves both ticked, and `modoAtual` would
    // answer 0; the loop skips the clicked box and finds 1. When a box was unticked, that box was
    // the previous mode.
    if (caixas_[modo]->isChecked() == marcada) {
        anterior = marcada ? -1 : static_cast<int>(modo);
        for (size_t i = 0; marcada && i < caixas_.size(); ++i) {
            if (i != modo && caixas_[i]->isChecked()) {
                anterior = static_cast<int>(i);
                break;
            }
        }
    }
    caixas_[modo]->setChecked(marcada);
    if (marcada) {
        marcaModo(static_cast<int>(modo));
    }
    dbconsulta_->setFocus();
    // `modoTrocado` is called only when the effective mode differs.
    if (modoAtual() != anterior) {
        executa([&] { modoTrocado(anterior); });
    }
}

// Asks whether some mode takes the sign, ticked or not; `executa_consulta` then treats it as a
// pattern only if the current mode allows it.
bool JanelaConsulta::aceitaPadrao(QChar c) const {
    for (const auto& m : d_.modos) {
        if ((c == QLatin1Char('*') && m.contem) || (c == QLatin1Char('-') && m.hifen)) {
            return true;
        }
    }
    return false;
}

bool JanelaConsulta::listaInativos() const {
    return cbinativo_->isChecked();
}

// Run again after each query, because defining the model's columns may reset the header. A width
// of 0 leaves the column's width as it is; hiding is decided by `visiveis_` alone.
void JanelaConsulta::aplicaColunas() {
    for (size_t i = 0; i < larguras_.size(); ++i) {
        const int c = static_cast<int>(i);
        if (larguras_[i] > 0) {
            dbconsulta_->setColumnWidth(c, larguras_[i]);
        }
        dbconsulta_->setColumnHidden(c, !visiveis_[i]);
    }
}

void JanelaConsulta::larguraColuna(int coluna, int largura) {
    // The width is stored as well as applied, or the next `aplicaColunas` would bring the old one
    // back. `at` throws for a column that does not exist.
    larguras_.at(static_cast<size_t>(coluna)) = largura;
    dbconsulta_->setColumnWidth(coluna, largura);
}

void JanelaConsulta::mostraColuna(int coluna, bool visivel) {
    visiveis_.at(static_cast<size_t>(coluna)) = visivel;
    dbconsulta_->setColumnHidden(coluna, !visivel);
}

void JanelaConsulta::tituloColuna(int coluna, const QString& titulo) {
    colunasGrade_.at(static_cast<size_t>(coluna)).titulo = titulo;
    redefineColunas();
}

void JanelaConsulta::ligaColuna(int coluna, const char* campo) {
    colunasGrade_.at(static_cast<size_t>(coluna)).campo = campo;
    redefineColunas();
}

void JanelaConsulta::redefineColunas() {
    // Before the first opening the model has no columns; the change then waits in `colunasGrade_`,
    // which `afterOpen` hands over.
    if (!modelo_->colunas().empty()) {
        modelo_->defineColunas(colunasGrade_);
        aplicaColunas();
    }
}

QBoxLayout* JanelaConsulta::corpo() const {
    // The cast is valid because the constructor installs a QVBoxLayout; a window that replaces it
    // must use a box layout too.
    return static_cast<QBoxLayout*>(layout());
}

// "2" marks an inactive row. The background is left unset, which `ModeloConsulta::data` turns into
// the view's default.
void JanelaConsulta::coresLinha(const std::function<QString(const char*)>& valor, QColor& texto, QColor&) const {
    texto = valor("INATIVO") == QLatin1String("2") ? d_.cor_inativo : QColor(Qt::black);
}

// Gives the statement up to its FROM part; `executa_consulta` appends WHERE and ORDER BY, so a
// declared `selecao` must not end in clauses of its own. `colunas_extras` is appended as it stands
// and has to bring its leading comma.
std::string JanelaConsulta::textoSelecao() const {
    if (*d_.selecao) {
        return d_.selecao;
    }
    std::string sql = std::string("SELECT CADASTRO, ") + d_.campo_descricao + (d_.tem_inativo ? ", INATIVO" : "") +
                      d_.colunas_extras;
    for (const auto& c : d_.colunas_adicionais) {
        sql += std::string(", ") + c.campo;
    }
    return sql + " FROM " + d_.tabela;
}

void JanelaConsulta::quebraLinhaCaixas() {
    // The screens were drawn for 1024 pixels: a frame's width less than that.
    constexpr int kLargura = 1000;
    QBoxLayout* c = corpo();
    auto* linha = c && c->count() > 0 ? qobject_cast<QBoxLayout*>(c->itemAt(c->count() - 1)->layout()) : nullptr;
    if (!linha) {
        return;
    }
    // A layout or style may answer -1 for a spacing it does not define, hence the floor of 6.
    const int espaco = std::max({linha->spacing(), style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing), 6});
    // The boxes stand before the row's stretch, the buttons after it; hidden ones count too,
    // for a member may show them later.
    std::vector<QWidget*> caixas;
    int total = 0;
    bool botoes = false;
    for (int i = 0; i < linha->count(); ++i) {
        QLayoutItem* item = linha->itemAt(i);
        if (item->spacerItem()) {
            botoes = true;
            continue;
        }
        if (QWidget* w = item->widget()) {
            total += w->sizeHint().width() + espaco;
            if (!botoes) {
                caixas.push_back(w);
            }
        }
    }
    // Nothing moves when the row fits, when there are no boxes, or when no stretch was met that
    // separates them from the buttons.
    if (total <= kLargura || caixas.empty() || !botoes) {
        return;
    }
    // The boxes go into rows of their own above the buttons, as many as each row holds.
    QHBoxLayout* atual = nullptr;
    int largura = 0;
    int posicao = c->count() - 1;
    for (QWidget* w : caixas) {
        const int l = w->sizeHint().width() + espaco;
        // With boxes of 406 each, spacing included, the first row takes two (812) and the third
        // would make 1218, so it opens a new row. The test on `atual` gives a box wider than the
        // limit a row to itself instead of none.
        if (!atual || largura + l > kLargura) {
            if (atual) {
                atual->addStretch();
            }
            atual = new QHBoxLayout;
            // Inserting at `posicao` and moving it on keeps the new rows in order and the buttons'
            // row last.
            c->insertLayout(posicao++, atual);
            largura = 0;
        }
        linha->removeWidget(w);
        atual->addWidget(w);
        largura += l;
    }
    atual->addStretch();
}

void JanelaConsulta::setVisible(bool visivel) {
    // Before the window first takes the size its layout asks for.
    if (visivel && !linhas_quebradas_) {
        linhas_quebradas_ = true;
        quebraLinhaCaixas();
    }
    ui::Janela::setVisible(visivel);
}

void JanelaConsulta::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    // A window hidden and shown again keeps its list and position.
    if (!mostrada_) {
        mostrada_ = true;
        executa([this] { FormShow(); });
    }
}

void JanelaConsulta::FormShow() {
    antesDaConsulta();
    ordem_consulta = QStringLiteral("Crescente");
    if (d_.em_memoria) {
        constroiLista();
    } else {
        executa_consulta();
        const int minimo = d_.minimo_abertura >= 0 ? d_.minimo_abertura : minimo_registros_consulta;
        // When the incoming text finds too few rows, the list is read again from its start. A
        // minimum of 0 turns this off, as no count is below it; a negative `minimo_abertura`
        // stands for the global minimum. With a blank text there is nothing to drop, so the query
        // is not repeated.
        if (cds_.recordCount() < minimo && !texto_retorno.trimmed().isEmpty()) {
            texto_retorno.clear();
            executa_consulta();
        }
    }
    aposAbertura();
    // Read after `aposAbertura`, so a window may still change the global in that hook.
    btnnovo_->setVisible(mostra_botao_novo_consulta && !d_.sem_novo);
    novo_registro_consulta = false;
    dbconsulta_->setFocus();
}

// Builds the statement from the current mode, `texto_retorno` and `ordem_consulta`, opens it and
// sets the cursor. Ascending reads from the text onwards (">="), descending the rows before it
// ("<"). With consecutive codes, a descending query from 50 reads 49 down to 20 in its packet of
// 30, and the cursor is put on the last row, next to where the user was.
void JanelaConsulta::executa_consulta() {
    if (d_.codigo_estrito && !d_.chave_texto && modoAtual() < 0) {
        codigo_inteiro_digitado(texto_retorno);  // a code that is no number is refused here
    }
    // Closing, opening and positioning all move the cursor; without this flag `cdsAfterScroll`
    // could find an end of the list and start a query inside this one.
    consulta_em_andamento = true;
    cds_.close();
    const bool crescente = ordem_consulta != QLatin1String("Decrescente");
    const int modo = modoAtual();
    const ModoPesquisa* m = modo >= 0 ? &d_.modos[static_cast<size_t>(modo)] : nullptr;
    const std::string dir = crescente ? "" : " DESC";
    std::string onde = d_.por_empresa ? std::string(" WHERE ") + d_.expressao_empresa + " = :EMPRESA" : "";
    const auto condicao_ = [&](const std::string& c) {
        onde += (onde.empty() ? " WHERE " : " AND ") + c;
    };
    if (d_.tem_inativo && *d_.expressao_inativo && !listaInativos()) {
        condicao_(std::string(d_.expressao_inativo) + " = '1'");
    }
    if (const std::string extra = condicao(); !extra.empty()) {
        // The parentheses keep an OR inside the extra condition from escaping the company and
        // inactive conditions.
        condicao_("(" + extra + ")");
    }
    // The typed text is always a parameter: a quote or a percent sign is only text.
    QString valor = texto_retorno;
    const std::string coluna = m ? std::string(m->expressao) : std::string(d_.expressao_codigo);
    std::string ordem;
    const bool padrao = m && ((m->contem && valor.startsWith(QLatin1Char('*'))) ||
                              (m->hifen && valor.startsWith(QLatin1Char('-'))));
    bool comValor = true;
    // A window's own condition replaces the mode's comparison, but not for a pattern. `comValor`
    // stays true, so the condition has to name :PESQUISA, which is bound below.
    const std::string propria = m && !padrao ? condicaoPesquisa(modo) : std::string();
    if (!propria.empty()) {
        condicao_(propria);
        const std::string propriaOrdem = ordemPesquisa(modo, crescente);
        ordem = " ORDER BY " + (propriaOrdem.empty() ? std::string(d_.expressao_codigo) : propriaOrdem);
    } else if (m && m->igualdade && !padrao) {
        // An equality mode may list everything on a blank text: no condition is added, and no
        // value may be bound then, as the statement has no :PESQUISA.
        if (m->vazio_lista_tudo && valor.trimmed().isEmpty()) {
            comValor = false;
        } else {
            condicao_(coluna + " = :PESQUISA");
        }
    } else {
        if (padrao) {
            // "*": the rest is text found anywhere, its "%" and "_" included; "-": a pattern as typed.
            if (valor.startsWith(QLatin1Char('*'))) {
                condicao_(coluna + " LIKE :PESQUISA ESCAPE '\\'");
                valor = padrao_like_contendo(valor.mid(1));
            } else {
                condicao_(coluna + " LIKE :PESQUISA");
            }
        } else {
            condicao_(coluna + (crescente ? " >= :PESQUISA" : " < :PESQUISA"));
        }
        // Per-company tables are read in their key's order, company first, so that the range
        // walks the (EMPRESA, ...) index instead of sorting the company's rows.
        ordem = " ORDER BY " + (d_.por_empresa ? ordemEmpresa(dir) : std::string()) + coluna + dir;
        if (m && *m->desempate) {
            ordem += ", " + chaves_na_direcao(m->desempate, dir);
        } else if (!m && *d_.desempate_codigo) {
            ordem += ", " + chaves_na_direcao(d_.desempate_codigo, dir);
        }
    }
    // A window's complete statement replaces everything built above, including the inactive filter
    // and the order. PESQUISA is no longer bound, but EMPRESA still is for a per-company list, so
    // that text must contain it.
    if (const std::string propria = consultaPropria(); !propria.empty()) {
        provider_->setSql(propria);
        comValor = false;
    } else {
        provider_->setSql(textoSelecao() + onde + ordem);
    }
    if (d_.por_empresa) {
        provider_->param("EMPRESA") = empresa_atual;
    }
    if (!comValor) {
    } else if (m && m->valor == ModoPesquisa::Valor::Decimal && !padrao) {
        // The leading zero makes a blank text a valid number, 0. "12,5" becomes "012,5", then
        // "012.5", and is bound as 12.5.
        provider_->param("PESQUISA") = QString(QStringLiteral("0") + valor.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    } else if ((m && m->valor == ModoPesquisa::Valor::Texto) || padrao || (!m && d_.chave_texto)) {
        provider_->param("PESQUISA") = valor;
    } else {
        // Same leading zero: "42" is read as 42 and a blank as 0. Text that is no number also
        // converts to 0, so an ascending search by code then starts from 0.
        provider_->param("PESQUISA") = (QStringLiteral("0") + valor.trimmed()).toLongLong();
    }
    // Comes after the built-in parameters, so that a window can bind its own or replace one of
    // these.
    parametros(*provider_);
    cds_.open();
    cds_.addIndex("IDXCADASTRO", "CADASTRO");
    for (size_t i = 0; i < d_.modos.size(); ++i) {
        const auto& mi = d_.modos[i];
        // Each mode gets a local index on its column and tie-break, so that a page read in
        // descending order can still be shown in the index's order.
        cds_.addIndex("IDXMODO" + std::to_string(i),
                      std::string(mi.campo) + (*mi.desempate_campo ? std::string(";") + mi.desempate_campo : ""));
    }
    if (!m || !m->igualdade) {
        cds_.setIndexName(m ? "IDXMODO" + std::to_string(modo) : "IDXCADASTRO");
    }
    ui::FonteDados::avisaMudanca(cds_);
    aplicaColunas();
    aposConsulta();
    if (crescente) {
        cds_.first();
    } else {
        cds_.last();
    }
    consulta_em_andamento = false;
}

// Loads the whole list anew: the dataset is closed and recreated, so rows and indexes start from
// nothing. Used at the first show and whenever the inactive box changes.
void JanelaConsulta::constroiLista() {
    consulta_em_andamento = true;
    cds_.close();
    cds_.createDataSet();
    cds_.addIndex("IDXCADASTRO", "CADASTRO");
    cds_.addIndex("IDXMODO0", "DESCRICAO;CADASTRO");
    {
        // The enclosing block limits `quieto` to the load; it is gone before `avisaMudanca`
        // announces the finished list once.
        ui::FonteDados::Silencio quieto(*ui::FonteDados::de(cds_));
        std::string mais;
        for (const auto& c : d_.colunas_adicionais) {
            mais += std::string(", ") + c.campo;
        }
        // Per-company lists and a member's own constant condition, as the paging query has them.
        std::string onde;
        const auto junta = [&onde](const std::string& c) { onde += (onde.empty() ? " WHERE " : " AND ") + c; };
        if (d_.por_empresa) {
            junta("EMPRESA = :EMPRESA");
        }
        if (!cbinativo_->isChecked()) {
            junta("INATIVO = '1'");
        }
        if (const std::string extra = condicao(); !extra.empty()) {
            junta("(" + extra + ")");
        }
        db::Statement st(banco(), std::string("SELECT CADASTRO, ") + d_.campo_descricao + ", INATIVO" + mais +
                                      " FROM " + d_.tabela + onde);
        if (d_.por_empresa) {
            st.param("EMPRESA") = empresa_atual;
        }
        parametrosLista(st);
        st.execute();
        while (st.next()) {
            const QString texto = st.field(1).asString();
            cds_.append();
            if (d_.chave_texto) {
                // Trimmed, so a key padded with blanks by its column does not come back padded in
                // `texto_retorno`.
                cds_.fieldByName("CADASTRO").setAsString(st.field(0).asString().trimmed());
            } else {
                cds_.fieldByName("CADASTRO").setValue(st.field(0).asInteger());
            }
            for (size_t i = 0; i < d_.colunas_adicionais.size(); ++i) {
                // Columns 0 to 2 of the query are code, description and inactive flag, so the
                // additional ones start at 3, in the order `mais` appended them.
                cds_.fieldByName(d_.colunas_adicionais[i].campo).setAsString(st.field(static_cast<int>(3 + i)).asString());
            }
            // Memos typed here break lines with a bare line feed.
            QString linha = substitui_quebra_linha(texto);
            // A grid row shows one line, so the remaining breaks become spaces. The cut at 150 is
            // the size of the DESCRICAO field; the untouched text goes to DETALHAMENTO.
            linha.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
            cds_.fieldByName("DESCRICAO").setAsString(linha.left(150));
            cds_.fieldByName("DETALHAMENTO").setAsString(texto);
            cds_.fieldByName("INATIVO").setAsString(st.field(2).asString());
            cds_.post();
        }
        st.close();
        // Makes the appended rows the dataset's base data instead of leaving them as pending
        // changes.
        cds_.mergeChangeLog();
    }
    cds_.setIndexName(porDescricao() ? "IDXMODO0" : "IDXCADASTRO");
    ui::FonteDados::avisaMudanca(cds_);
    cds_.first();
    consulta_em_andamento = false;
}

// The current row's value in the searched column, from which a query in the other direction
// starts. Empty for an empty list, and for an equality mode, where a row's value is no starting
// point.
QString JanelaConsulta::valor_pesquisa_atual() {
    if (cds_.isEmpty()) {
        return {};
    }
    const int modo = modoAtual();
    if (modo < 0) {
        return cds_.fieldByName("CADASTRO").asString();
    }
    const auto& m = d_.modos[static_cast<size_t>(modo)];
    return m.igualdade ? QString() : cds_.fieldByName(m.campo).asString();
}

// Reads on when the cursor reaches an end of the loaded rows. At the end that lies in the reading
// direction the next packet is added; at the opposite end the direction is turned and a new query
// starts from the current row's value. Lists in memory are complete and need none of this.
void JanelaConsulta::cdsAfterScroll() {
    if (consulta_em_andamento || d_.em_memoria || !cds_.active()) {
        return;
    }
    const bool crescente = ordem_consulta != QLatin1String("Decrescente");
    if (cds_.eof()) {
        if (crescente) {
            if (cds_.getNextPacket() > 0) {
                ui::FonteDados::avisaMudanca(cds_);
                // Steps onto the first of the rows just added, since the cursor had stopped at the
                // old end. If no packet comes, the list is finished and the cursor stays.
                cds_.next();
            }
        } else {
            ordem_consulta = QStringLiteral("Crescente");
            texto_retorno = valor_pesquisa_atual();
            executa_consulta();
        }
    } else if (cds_.bof()) {
        if (!crescente) {
            if (cds_.getNextPacket() > 0) {
                ui::FonteDados::avisaMudanca(cds_);
                cds_.prior();
            }
        } else {
            ordem_consulta = QStringLiteral("Decrescente");
            texto_retorno = valor_pesquisa_atual();
            executa_consulta();
            // Few rows before the current one means the top of the table is near, so the list is
            // read from its start instead of showing a short page.
            if (cds_.recordCount() < minimo_registros_consulta) {
                ordem_consulta = QStringLiteral("Crescente");
                texto_retorno.clear();
                executa_consulta();
                // The rows were read ascending, but the direction is left as descending: the next
                // arrival at the top then asks for a packet instead of repeating the reverse
                // query, and one at the bottom starts a new ascending query.
                ordem_consulta = QStringLiteral("Decrescente");
            }
        }
    }
}

void JanelaConsulta::cbinativoClick() {
    // The old text and direction belong to the other set of rows, so the list starts again at its
    // beginning. A click and F12 both come here.
    ordem_consulta = QStringLiteral("Crescente");
    texto_retorno.clear();
    if (d_.em_memoria) {
        constroiLista();
    } else {
        executa_consulta();
    }
    dbconsulta_->setFocus();
}

void JanelaConsulta::pesquisaDigitada(QChar c) {
    // A digit searches codes and anything else the first column, unless another box is ticked.
    bool outra = false;
    // Starts at 1 because box 0 is the one a digit or letter may switch. With no other box ticked,
    // "7" unticks box 0 and searches codes, while "A" or "*" ticks it.
    for (size_t i = 1; i < caixas_.size(); ++i) {
        outra = outra || caixas_[i]->isChecked();
    }
    if (d_.digito_troca_campo && !outra) {
        caixas_[0]->setChecked(!c.isDigit());
    }
    const int modo = modoAtual();
    if (modo >= 0) {
        const auto& m = d_.modos[static_cast<size_t>(modo)];
        const int coluna = modelo_->colunaDoCampo(m.campo);
        // The prompt's title is the mode's own, or else the grid heading of its column, or else
        // empty.
        titulo_campo_consulta = !m.titulo_prompt.isEmpty() ? m.titulo_prompt
                                : coluna >= 0 ? modelo_->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString()
                                              : QString();
        tipo_campo_consulta = m.tipo_prompt;
        tamanho_campo_consulta = m.tamanho_prompt;
    } else {
        titulo_campo_consulta = d_.titulo_codigo;
        tipo_campo_consulta = !d_.tipo_prompt_codigo.isEmpty() ? d_.tipo_prompt_codigo
                              : d_.chave_texto                  ? QStringLiteral("ftString")
                                                                : QStringLiteral("ftInteger");
        tamanho_campo_consulta = d_.tamanho_prompt_codigo > 0 ? d_.tamanho_prompt_codigo : d_.chave_texto ? 6 : 0;
    }
    // Descriptions and text codes are kept in upper case, as every edit types them.
    const bool maiusculas = (modo >= 0 || d_.chave_texto) && titulo_campo_consulta != QLatin1String("E-mail");
    // The typed character becomes the first one of the prompt, which exchanges its text through
    // the same global. An e-mail search keeps its case.
    texto_retorno = maiusculas ? QString(c).toUpper() : QString(c);
    mostra_consulta(this);
    titulo_tela_atual = windowTitle();
    texto_retorno = ajustaPesquisa(modoAtual(), texto_retorno);
    // Set for every new search, as scrolling may have left the direction turned.
    ordem_consulta = pesquisaDecrescente() ? QStringLiteral("Decrescente") : QStringLiteral("Crescente");
    if (d_.em_memoria) {
        const bool descricao = modo >= 0;
        // `findNearest` compares by the active index, so this has to be chosen first. Nothing is
        // queried: the cursor moves to the nearest row, with text that is no number counting as
        // code 0.
        cds_.setIndexName(descricao ? "IDXMODO0" : "IDXCADASTRO");
        ui::FonteDados::avisaMudanca(cds_);
        cds_.findNearest({descricao || d_.chave_texto ? db::Value(texto_retorno) : db::Value(texto_retorno.toInt())});
    } else {
        executa_consulta();
    }
}

void JanelaConsulta::btnselecionarClick() {
    if (d_.chave_texto) {
        texto_retorno = cds_.isEmpty() ? QString() : cds_.fieldByName("CADASTRO").asString();
    } else {
        // An empty list hands back the member's "nothing chosen", which 0 is not where 0 is a code.
        codigo_retorno = cds_.isEmpty() ? d_.nada_escolhido : cds_.fieldByName("CADASTRO").asInteger();
    }
    // The hook runs while the window is open and the row is still current, so it can read further
    // columns of the choice.
    aposSelecionar();
    accept();
}

void JanelaConsulta::btnnovoClick() {
    // Both this and leaving end in `reject`; this flag, lowered in `FormShow`, is what tells the
    // caller that a new record was asked for.
    novo_registro_consulta = true;
    if (d_.chave_texto) {
        texto_retorno.clear();
    }
    reject();
}

void JanelaConsulta::btnSairClick() {
    // Leaving chooses nothing: the search text left behind is no code.
    if (d_.chave_texto) {
        texto_retorno.clear();
    }
    reject();
}

bool JanelaConsulta::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(alvo);
        // Keys for another window, such as the search prompt, pass untouched. The keypad modifier
        // is dropped below, so keypad digits and Enter count as plain keys.
        if (w && w->window() == this) {
            auto* k = static_cast<QKeyEvent*>(evento);
            const auto mods = k->modifiers() & ~Qt::KeypadModifier;
            if (alvo == dbconsulta_) {
                const int linha = dbconsulta_->currentIndex().row();
                // On the first row the view has nowhere to go, so the dataset is sent to its
                // beginning, where `cdsAfterScroll` sees the top and fetches earlier rows. Down on
                // the last row does the same at the other end.
                if (k->key() == Qt::Key_Up && mods == Qt::NoModifier && linha <= 0 && !cds_.isEmpty()) {
                    executa([this] { cds_.first(); });
                    return true;
                }
                if (k->key() == Qt::Key_Down && mods == Qt::NoModifier && !cds_.isEmpty() &&
                    linha >= modelo_->rowCount() - 1) {
                    executa([this] { cds_.last(); });
                    return true;
                }
                if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
                    executa([this] { btnselecionarClick(); });
                    return true;
                }
                // Swallowed, so the combination has no effect in the grid.
                if (k->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
                    return true;
                }
            }
            // Outside the grid the arrows walk through the controls like Tab and Shift+Tab.
            if ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) && alvo != dbconsulta_) {
                k->key() == Qt::Key_Down ? focusNextChild() : focusPreviousChild();
                return true;
            }
            const QString t = k->text();
            // Shift is allowed for capitals and signs; with Ctrl or Alt the key stays a shortcut.
            // A space does not count, so it still toggles a focused box or presses a button.
            if (t.size() == 1 && (letraOuDigito(t[0]) || aceitaPadrao(t[0])) &&
                (mods & ~Qt::ShiftModifier) == Qt::NoModifier) {
                const QChar c = t[0];
                executa([this, c] { pesquisaDigitada(c); });
                return true;
            }
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

ModoPesquisa modo_pesquisa(const char* caixa, const char* rotulo, int tecla, const char* expressao, const char* campo,
                           const char* desempate, const char* desempate_campo, int tamanho) {
    // The values are assigned by position, so they depend on the order of the first seven fields
    // of ModoPesquisa.
    ModoPesquisa m{caixa, QString::fromUtf8(rotulo), tecla, expressao, campo, desempate, desempate_campo};
    m.tamanho_prompt = tamanho;
    return m;
}

}  // namespace zx::forms
