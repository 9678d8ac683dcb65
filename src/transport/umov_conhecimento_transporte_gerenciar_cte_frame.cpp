/*
 * Builds a list window for one table of documents from a declaration giving its columns, filters,
 * SQL pieces and button states. Choosing a filter, by radio button or key, checks it, queries up
 * to 1000 rows of the current company into the client dataset, and sets the buttons from the
 * filter's state string. Titles re-sort the loaded rows without another query, and a double click
 * opens the document's screen through shared globals. Writes bypass the dataset: they update one
 * row by key in their own or a caller's transaction, so the list shows them only after the filter
 * is applied again.
 */
#include "transport/umov_conhecimento_transporte_gerenciar_cte_frame.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/modelo_grade_ordem.h"
#include "sales/botao_janela.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zx::transporte {

namespace {

// Ctrl+Delete in the list deletes nothing here.
class FiltroTeclasGradeGerenciamento : public QObject {
public:
    using QObject::QObject;
    // Returning true consumes the key before the grid sees it. The filter is installed on the grid
    // alone, so Ctrl+Delete elsewhere in the window is unaffected.
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
                return true;
            }
        }
        return QObject::eventFilter(alvo, e);
    }
};

}  // namespace

TfrmGerenciamentoDocumentos::TfrmGerenciamentoDocumentos(QWidget* pai,
                                                         const DeclaracaoGerenciamento& declaracao)
    : ui::Janela(pai),
      declaracao_(declaracao),
      IndiceAtual(declaracao.indice_inicial),
      provider_(dm->Firebird, declaracao.tabela) {
    setObjectName(QString::fromLatin1(declaracao_.objeto));
    setWindowTitle(QString::fromUtf8(declaracao_.titulo));
    titulo_tela_atual = windowTitle();
    // The list only reads: the authority's answers are written by key (gravaPorChave).
    cds_.setProvider(&provider_);
    // Same figure as FIRST 1000 in AplicaFiltro, so one packet holds the whole list and no later
    // fetch is needed. Change the two together.
    cds_.setPacketRecords(1000);
    cds_.setFetchOnDemand(false);

    auto* layout = new QVBoxLayout(this);
    auto* radios = new QGridLayout;
    grupo_ = new QButtonGroup(this);
    // The position in filtros is also the button's id, and selecionaFiltro and AplicaFiltro use it
    // to index filtros again. Three go on each row: filter 4 lands on row 1, column 1.
    for (size_t i = 0; i < declaracao_.filtros.size(); ++i) {
        const FiltroGerenciamento& f = declaracao_.filtros[i];
        auto* r = new QRadioButton(QString::fromUtf8(f.legenda), this);
        r->setObjectName(QString::fromLatin1(f.nome));
        grupo_->addButton(r, static_cast<int>(i));
        radios->addWidget(r, static_cast<int>(i) / 3, static_cast<int>(i) % 3);
        // A consumed key stops here; the others pass on after selecting their filter.
        defineTecla(f.tecla, [this, i] { selecionaFiltro(static_cast<int>(i)); });
    }
    connect(grupo_, &QButtonGroup::idClicked, this,
            [this](int i) { executa([this, i] { selecionaFiltro(i); }); });
    layout->addLayout(radios);

    grade_ = new QTableView(this);
    grade_->setObjectName(QString::fromLatin1(declaracao_.grade));
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setTabKeyNavigation(false);
    grade_->installEventFilter(new FiltroTeclasGradeGerenciamento(grade_));
    layout->addWidget(grade_, 1);
    connect(grade_, &QTableView::doubleClicked, this,
            [this] { executa([this] { duploClique(); }); });
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { executa([this, coluna] { tituloClick(coluna); }); });

    linhaBotoes_ = new QGridLayout;
    layout->addLayout(linhaBotoes_);
    resize(960, 560);
}

// The grid is deleted before the dataset closes, because its model reads from cds_ and must not be
// asked for rows of a closed one. Pending edits are cancelled first.
TfrmGerenciamentoDocumentos::~TfrmGerenciamentoDocumentos() {
    hide();
    if (cds_.active()) {
        cds_.cancel();
    }
    delete grade_;
    cds_.close();
}

// Six buttons fill a row, so the eighth (n = 7) goes to row 1, column 1. A filter can enable or
// disable the button only if nome is also listed in botoes_filtro, since selecionaFiltro searches
// by that name.
QPushButton* TfrmGerenciamentoDocumentos::adicionaBotao(const char* nome, const QString& legenda,
                                                        std::function<void()> acao) {
    QPushButton* b = botao_janela(this, nome, legenda, std::move(acao));
    const int n = static_cast<int>(botoes_.size());
    linhaBotoes_->addWidget(b, n / 6, n % 6);
    botoes_.push_back(b);
    return b;
}

// Call it after the buttons are added: it links the grid to the first of them in tab order, and
// with none it does nothing.
void TfrmGerenciamentoDocumentos::concluiBotoes() {
    if (!botoes_.empty()) {
        setTabOrder(grade_, botoes_.front());
    }
}

// The radio is checked first because AplicaFiltro reads the status from the checked one. Checking
// it in code does not emit idClicked, so this does not call itself again. The state string has one
// character per entry of botoes_filtro, in the same order, and must not be shorter: with "EDE" the
// second button is disabled and the others enabled.
void TfrmGerenciamentoDocumentos::selecionaFiltro(int indice) {
    grupo_->button(indice)->setChecked(true);
    AplicaFiltro();
    const char* estados = declaracao_.filtros[static_cast<size_t>(indice)].botoes;
    for (size_t b = 0; b < declaracao_.botoes_filtro.size(); ++b) {
        if (auto* botao =
                findChild<QPushButton*>(QString::fromLatin1(declaracao_.botoes_filtro[b]))) {
            botao->setEnabled(estados[b] == 'E');
        }
    }
}

// Runs the query again to show what was written since. With no radio checked, the buttons keep
// their present state.
void TfrmGerenciamentoDocumentos::reaplicaFiltroAtual() {
    const int i = grupo_->checkedId();
    if (i >= 0) {
        selecionaFiltro(i);
    } else {
        AplicaFiltro();
    }
}

void TfrmGerenciamentoDocumentos::AplicaFiltro() {
    inicia_barra_progresso(0, QStringLiteral("Filtrando os Dados. Aguarde..."));
    const FimBarraProgresso fim;
    if (cds_.active()) {
        cds_.cancel();
        if (cds_.changeCount() > 0) {
            cds_.cancelUpdates();
        }
    }
    cds_.close();
    // The packet's keys are chosen and sorted first, on narrow rows, in an order that names
    // the fixed company and filter column too, so that a descending index on (company, filter
    // column, order columns) serves it by navigation; only those rows are then read whole.
    const std::string tabela = declaracao_.tabela;
    // A batch number above zero takes precedence over the checked status. Only column names from
    // the declaration are joined into the text; the values travel as parameters.
    const std::string filtro = LoteFiltro > 0 ? declaracao_.campo_lote : declaracao_.campo_status;
    // The outer ORDER BY repeats the order because a join does not promise to keep that of the
    // derived table. Rows past the first 1000 of the inner order are not listed.
    std::string sql =
        std::string("SELECT ") + declaracao_.colunas_lista +
        " FROM (SELECT FIRST 1000 C.EMPRESA, C.SERIE, C.NUMERO FROM " + tabela +
        " C WHERE C.EMPRESA = :EMPRESA AND " + filtro +
        (LoteFiltro > 0 ? " = :LOTE" : " = :STATUS") + " ORDER BY C.EMPRESA DESC, " + filtro +
        " DESC, " + declaracao_.ordem + ") K JOIN " + tabela +
        " C ON (C.EMPRESA = K.EMPRESA AND C.SERIE = K.SERIE AND C.NUMERO = K.NUMERO) " +
        declaracao_.juncoes + " ORDER BY C.EMPRESA, " + declaracao_.ordem;
    provider_.setSql(sql);
    provider_.param("EMPRESA") = empresa_atual;
    if (LoteFiltro > 0) {
        provider_.param("LOTE") = LoteFiltro;
    } else {
        const int radio = grupo_->checkedId();
        // No filter chosen: an empty status lists nothing.
        provider_.param("STATUS") =
            radio >= 0 ? QString::fromUtf8(declaracao_.filtros[static_cast<size_t>(radio)].status)
                       : QString();
    }
    cds_.open();
    // Indexes are added again after each open. A column with an empty indice gets none, and
    // tituloClick ignores its title.
    for (const ColunaGerenciamento& c : declaracao_.colunas) {
        if (*c.indice) {
            cds_.addIndex(c.indice, c.campos_indice, c.descendentes);
        }
    }
    // IndiceAtual outlives the query, so the order the user picked stays when the filter changes.
    cds_.setIndexName(IndiceAtual);
    cds_.first();
    // The model and its columns are set up once, on the first query. Later queries only reload it,
    // which keeps the highlighted title in step with IndiceAtual.
    if (!modelo_) {
        modelo_ = new ui::ModeloGradeOrdem(cds_, grade_);
        std::vector<ui::ColunaGrade> colunas;
        for (const ColunaGerenciamento& c : declaracao_.colunas) {
            colunas.push_back({c.campo, QString::fromUtf8(c.titulo), QString::fromUtf8(c.formato)});
        }
        modelo_->defineColunas(std::move(colunas));
        ui::ligaGrade(grade_, modelo_);
        for (size_t i = 0; i < declaracao_.colunas.size(); ++i) {
            if (IndiceAtual == declaracao_.colunas[i].indice) {
                modelo_->azul = static_cast<int>(i);
            }
        }
    } else {
        modelo_->recarrega();
    }
    ui::FonteDados::avisaMudanca(cds_);
    grade_->setFocus();
}

// Sorts only the rows already loaded. All titles are announced as changed, since the previously
// highlighted one must be repainted too.
void TfrmGerenciamentoDocumentos::tituloClick(int coluna) {
    const ColunaGerenciamento& c = declaracao_.colunas.at(static_cast<size_t>(coluna));
    if (!*c.indice) {
        return;
    }
    modelo_->azul = coluna;
    Q_EMIT modelo_->headerDataChanged(Qt::Horizontal, 0, modelo_->columnCount() - 1);
    IndiceAtual = c.indice;
    cds_.setIndexName(IndiceAtual);
    modelo_->recarrega();
    ui::FonteDados::avisaMudanca(cds_);
}

void TfrmGerenciamentoDocumentos::duploClique() {
    if (numero() <= 0 || !declaracao_.tela_documento) {
        return;
    }
    // The document's key is passed in globals, the series as text and the number as an integer, so
    // they must be set before the screen opens.
    serie_documento = QString::number(serie());
    numero_documento = numero();
    texto_retorno.clear();
    abre_tela_ou_avisa(QString::fromLatin1(declaracao_.tela_documento),
                       QString::fromUtf8(declaracao_.titulo_documento), this);
    titulo_tela_atual = windowTitle();
    tela_sistema_atual =
        carrega_privilegio_tela(dm->Firebird, QString::fromLatin1(declaracao_.tela_documento));
}

// Zero stands for a closed or empty list, and duploClique relies on it to do nothing when there is
// no row.
int TfrmGerenciamentoDocumentos::numero() {
    return cds_.active() && !cds_.isEmpty() ? cds_.fieldByName("NUMERO").asInteger() : 0;
}

int TfrmGerenciamentoDocumentos::serie() {
    return cds_.active() && !cds_.isEmpty() ? cds_.fieldByName("SERIE").asInteger() : 0;
}

QString TfrmGerenciamentoDocumentos::campo(const char* nome) {
    return cds_.active() && !cds_.isEmpty() ? cds_.fieldByName(nome).asString() : QString();
}

QString TfrmGerenciamentoDocumentos::status() {
    return campo("STATUS");
}

// Writes the given columns of one document and returns true only once committed. The names go into
// the SQL as they are, so they must be fixed column names, and valores must not be empty. The key
// parameters end in _CHAVE so that a written column such as SERIE cannot share its parameter with
// the key. A transaction passed as reserva is ended here too, by commit or rollback, so the caller
// must not count on it staying open.
bool TfrmGerenciamentoDocumentos::gravaPorChave(
    int serie_doc, int numero_doc, const std::vector<std::pair<std::string, db::Value>>& valores,
    db::Transaction* reserva) {
    std::string sql = std::string("UPDATE ") + declaracao_.tabela + " SET ";
    for (size_t i = 0; i < valores.size(); ++i) {
        sql += (i ? ", " : "") + valores[i].first + " = :" + valores[i].first;
    }
    sql += " WHERE EMPRESA = :EMPRESA_CHAVE AND SERIE = :SERIE_CHAVE AND NUMERO = :NUMERO_CHAVE";
    db::Transaction propria(dm->Firebird);
    db::Transaction& tx = reserva ? *reserva : propria;
    try {
        tx.startIfNone();
        db::Statement st(dm->Firebird, sql, &tx);
        for (const auto& [nome, valor] : valores) {
            st.param(nome) = valor;
        }
        st.param("EMPRESA_CHAVE") = empresa_atual;
        st.param("SERIE_CHAVE") = serie_doc;
        st.param("NUMERO_CHAVE") = numero_doc;
        st.execute();
        const auto linhas = st.rowsAffected();
        st.close();
        // Zero rows means the document no longer exists under that key. The user is told, and
        // false keeps the caller from taking the answer as stored.
        if (linhas != 1) {
            tx.rollback();
            mostra_erro(
                QStringLiteral("O Documento Nº ") + QString::number(numero_doc) +
                QStringLiteral(
                    " não foi encontrado para gravar a resposta da autoridade. Verifique..."));
            return false;
        }
        tx.commit();
    } catch (const db::Error& e) {
        // The error may come from starting the transaction, when there is nothing to roll back.
        if (tx.active()) {
            tx.rollback();
        }
        mostra_erro(e);
        return false;
    }
    return true;
}

// The caller owns the returned transaction and can hand it to gravaPorChave as reserva, which
// writes the answer in it and ends it.
std::unique_ptr<db::Transaction> TfrmGerenciamentoDocumentos::reservaParaEnvio(
    int serie_doc, int numero_doc, const QString& status_listado) {
    // A row gone meanwhile is still sent, as listed: its write tells it was not found.
    return reserva_para_envio(dm->Firebird, declaracao_.tabela, empresa_atual, serie_doc, numero_doc,
                              status_listado, true);
}

// Focus is set after the message, which takes it while shown, so the keyboard goes back to the
// list.
void TfrmGerenciamentoDocumentos::focaGrade(const QString& mensagem) {
    mostra_mensagem(mensagem);
    grade_->setFocus();
}

// Stops only the repainting; the dataset and its current row still move. Each call with true needs
// one with false, or the grid stays frozen.
void TfrmGerenciamentoDocumentos::suspendeLista(bool suspende) {
    grade_->setUpdatesEnabled(!suspende);
}

}  // namespace zx::transporte
