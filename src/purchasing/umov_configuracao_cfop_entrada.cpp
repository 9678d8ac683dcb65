/*
 * Maintains the company's links from an outgoing CFOP to its entry and return CFOPs, in a grid
 * whose rows stay in a client dataset until saved. A code typed or looked up goes through
 * defineCfop, which writes code and description together or clears both. Posting a row runs
 * cdsBeforePost, which stops a refused row with Abort; a posted row enables the save button.
 * btngravarClick closes the open row, applies the changes with a duplicate check in the database,
 * and reloads through carrega. Leaving passes through done, which asks before dropping pending
 * work.
 */
#include "purchasing/umov_configuracao_cfop_entrada.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/origem_dados.h"
#include "common/geradores.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace zx {
namespace {

using Estado = db::ClientDataSet::State;

const QString kMascaraCfop = QStringLiteral("#.###.##");
// These texts are compared with the nature's TIPO. Inside the window's methods the same names,
// kSaida and kEntrada, mean grid columns instead.
const QString kSaida = QStringLiteral("Saída");
const QString kEntrada = QStringLiteral("Entrada");
const char* const kSequenciaCfop = "SEQUENCIA";

struct ColunaCfop {
    const char* cfop;
    const char* descricao;
    const QString* tipo;  // the kind of nature the column takes
};

// Each code column is followed by its description, so halving the column gives the pair: 2 and 3
// both give CFOP_ENTRADA. The clamp keeps an out-of-range column inside the table. The order here
// must match defineColunas in the constructor. A return CFOP must be of the "Entrada" kind too.
const ColunaCfop& colunaCfop(int coluna) {
    static const ColunaCfop k[] = {{"CFOP_SAIDA", "DESCRICAO_CFOP_SAIDA", &kSaida},
                                   {"CFOP_ENTRADA", "DESCRICAO_CFOP_ENTRADA", &kEntrada},
                                   {"CFOP_DEVOLUCAO", "DESCRICAO_CFOP_DEVOLUCAO", &kEntrada}};
    return k[std::clamp(coluna / 2, 0, 2)];
}

bool editandoCfop(const db::ClientDataSet& ds) {
    return ds.state() == Estado::Edit || ds.state() == Estado::Insert;
}

// The CFOP cells are typed through the code's mask. Its positions are optional, so that an
// emptied or half-typed cell reaches the set-text rule, which decides what stays.
class DelegadoCfop : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override {
        QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
        // Even columns hold the codes; description columns keep the plain editor.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && indice.column() % 2 == 0) {
            e->setInputMask(QStringLiteral("0.000.00;_"));
        }
        return w;
    }
};

struct Natureza {
    bool achou = false;
    QString cadastro, descricao, tipo;
};

// Looks the code up among the current company's natures. When none matches, achou stays false and
// the texts stay empty. TIPO is trimmed because defineCfop compares it for exact equality.
Natureza le_natureza(const QString& codigo) {
    db::Statement st(dm->Firebird,
                     "SELECT CADASTRO, DESCRICAO, TIPO FROM CAD_NATUREZA_OPERACAO "
                     "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    Natureza n;
    if (st.next()) {
        n.achou = true;
        n.cadastro = st.field(0).asString().trimmed();
        n.descricao = st.field(1).asString();
        n.tipo = st.field(2).asString().trimmed();
    }
    return n;
}

}  // namespace

Tfrmmov_configuracao_cfop_entrada::Tfrmmov_configuracao_cfop_entrada(QWidget* pai)
    : ui::Janela(pai), MOV_CONFIG_CFOP_ENTRADA(dm->Firebird, "MOV_CONFIG_CFOP_ENTRADA") {
    setObjectName(QStringLiteral("frmmov_configuracao_cfop_entrada"));
    setWindowTitle(QStringLiteral("Configuração da CFOP de Entrada"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(980, 420);
    titulo_tela_atual = windowTitle();

    MOV_CONFIG_CFOP_ENTRADA.setSql(
        "SELECT C.EMPRESA, C.NUMERO, C.CFOP_SAIDA, C.DESCRICAO_CFOP_SAIDA, C.CFOP_ENTRADA, "
        "C.DESCRICAO_CFOP_ENTRADA, C.CFOP_DEVOLUCAO, C.DESCRICAO_CFOP_DEVOLUCAO "
        "FROM MOV_CONFIG_CFOP_ENTRADA C WHERE C.EMPRESA = :EMPRESA");
    MOV_CONFIG_CFOP_ENTRADA.setUpdateMode(db::Provider::UpdateMode::WhereKeyOnly);
    // Every row inserted takes its number from the generator when it is applied.
    registra_historico_provider(
        MOV_CONFIG_CFOP_ENTRADA, [] { return true; }, QStringLiteral("NUMERO"));
    auto& ds = cdsconfiguracao_cfop_entrada;
    ds.setProvider(&MOV_CONFIG_CFOP_ENTRADA);
    registra_tratamento_erro(ds);
    // carrega closes and reopens the dataset, so the set-text rules are attached at each open.
    // Every handler keeps its own copy of the column number.
    ds.afterOpen = [this](db::ClientDataSet& d) {
        for (int c : {kSaida, kEntrada, kDevolucao}) {
            d.fieldByName(colunaCfop(c).cfop).onSetText = [this, c](db::Field&,
                                                                    const QString& texto) {
                defineCfop(static_cast<Coluna>(c), texto);
            };
        }
    };
    ds.beforePost = [this](db::ClientDataSet&) { cdsBeforePost(); };
    ds.afterPost = [this](db::ClientDataSet&) { habilitaGravar(true); };
    ds.afterDelete = [this](db::ClientDataSet&) { habilitaGravar(true); };

    dbconfiguracao_cfop_entrada_ = new QTableView(this);
    dbconfiguracao_cfop_entrada_->setObjectName(QStringLiteral("dbconfiguracao_cfop_entrada"));
    dbconfiguracao_cfop_entrada_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: black; color: white; }"));
    dbconfiguracao_cfop_entrada_->setItemDelegate(new DelegadoCfop(dbconfiguracao_cfop_entrada_));
    modelo_ = new ui::ModeloGrade(ds, this);
    modelo_->defineColunas(
        {{"CFOP_SAIDA", QStringLiteral("CFOP de Saída")},
         {"DESCRICAO_CFOP_SAIDA", QStringLiteral("Descrição da CFOP de Saída")},
         {"CFOP_ENTRADA", QStringLiteral("CFOP de Entrada")},
         {"DESCRICAO_CFOP_ENTRADA", QStringLiteral("Descrição da CFOP de Entrada")},
         {"CFOP_DEVOLUCAO", QStringLiteral("CFOP Devolução")},
         {"DESCRICAO_CFOP_DEVOLUCAO", QStringLiteral("Descrição da CFOP de Devolução")}});
    dbconfiguracao_cfop_entrada_->setModel(modelo_);
    // Leaving a new row never typed into drops it (the grid's own move would post it, refused).
    connect(dbconfiguracao_cfop_entrada_->selectionModel(), &QItemSelectionModel::currentRowChanged,
            this, [this](const QModelIndex& atual) {
                auto& d = cdsconfiguracao_cfop_entrada;
                // The view has already moved to another row while the dataset still stands on the
                // inserted one. Moves made while the model itself is changing are ignored.
                if (atual.isValid() && !modelo_->mudando() &&
                    atual.row() != modelo_->linhaAtual() && d.state() == Estado::Insert &&
                    linhaVazia()) {
                    d.cancel();
                }
            });
    // Qt calls slots in the order they were connected, so binding the grid after the handler above
    // lets an untouched row be cancelled before anything connected here reacts.
    ui::ligaGrade(dbconfiguracao_cfop_entrada_, modelo_);
    for (int c : {kDescricaoSaida, kDescricaoEntrada, kDescricaoDevolucao}) {
        dbconfiguracao_cfop_entrada_->setColumnWidth(c, 220);
    }

    grade_ = new ui::GradeItens(dbconfiguracao_cfop_entrada_, modelo_);
    grade_->linhaIntocada = [this] { return linhaVazia(); };
    // Entering starts a row only in an empty list; otherwise it goes to the outgoing CFOP.
    grade_->novaLinhaAoEntrar = false;
    grade_->aoEntrar = [this] {
        auto& d = cdsconfiguracao_cfop_entrada;
        // The state test avoids a second append when a first row is already being typed.
        if (d.active() && d.isEmpty() && !editandoCfop(d)) {
            d.append();
        }
        grade_->vaiParaColuna(kSaida);
    };
    grade_->confirmaExclusao = [] {
        return mostra_confirmacao(QStringLiteral("Deseja realmente excluir o registro?"));
    };
    grade_->tecla = [this](int tecla, Qt::KeyboardModifiers mods) {
        return teclaGrade(tecla, mods);
    };
    // Descriptions are filled by the codes only; the last one closes the row and starts the next.
    grade_->saltoColuna = [this](int coluna) {
        if (coluna == kDescricaoSaida || coluna == kDescricaoEntrada) {
            return coluna + 1;
        }
        if (coluna == kDescricaoDevolucao) {
            Janela::executa([this] { fechaLinha(); });
            return -1;
        }
        return coluna;
    };

    btngravar_ = new QPushButton(QStringLiteral("Gravar"), this);
    btngravar_->setObjectName(QStringLiteral("btngravar"));
    // In a dialog, an auto-default button can be pressed by Enter; switching this off on both
    // buttons leaves Enter to the grid.
    btngravar_->setAutoDefault(false);
    btnsair_ = new QPushButton(QStringLiteral("Sair"), this);
    btnsair_->setObjectName(QStringLiteral("btnsair"));
    btnsair_->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btngravar_);
    botoes->addWidget(btnsair_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dbconfiguracao_cfop_entrada_);
    layout->addLayout(botoes);

    connect(btngravar_, &QPushButton::clicked, this,
            [this] { executa([this] { btngravarClick(); }); });
    connect(btnsair_, &QPushButton::clicked, this, &QDialog::reject);
    // The shortcut does not depend on the button, so it has to test for itself whether saving is
    // enabled. Moving the focus first makes an open cell editor hand over its text, so a code
    // still being typed takes part in the save.
    defineTecla(Qt::Key_F10, [this] {
        if (btngravar_->isEnabled()) {
            btngravar_->setFocus();
            btngravarClick();
        }
    });

    // This open happens before EMPRESA receives a value. The company's rows are read by carrega,
    // which is handed to the privilege check.
    ds.open();
    exige_privilegio_tela(dm->Firebird, *this, [this] { carrega(); });
}

Tfrmmov_configuracao_cfop_entrada::~Tfrmmov_configuracao_cfop_entrada() {
    // The grid and its bindings go while the rows they show still live.
    hide();
    // The members are destroyed before the QObject base deletes its children, so without this the
    // grid and its model would outlive the dataset they read. Only direct children are listed
    // because each deletes its own; a full list would delete nested objects twice.
    qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
}

// Reads the rows again for the current company, at opening and after a successful save. It
// disables the save button because nothing is pending at that point.
void Tfrmmov_configuracao_cfop_entrada::carrega() {
    auto& ds = cdsconfiguracao_cfop_entrada;
    ds.close();
    MOV_CONFIG_CFOP_ENTRADA.param("EMPRESA") = empresa_atual;
    ds.open();
    // The aggregate is added once and kept through later reloads. cdsBeforePost uses it to number
    // new rows.
    if (!sequencia_) {
        ds.addAggregate(kSequenciaCfop, "MAX(NUMERO)");
        sequencia_ = true;
    }
    habilitaGravar(false);
}

void Tfrmmov_configuracao_cfop_entrada::habilitaGravar(bool sim) {
    btngravar_->setEnabled(sim);
}

int Tfrmmov_configuracao_cfop_entrada::colunaAtual() const {
    const QModelIndex i = dbconfiguracao_cfop_entrada_->currentIndex();
    return i.isValid() ? i.column() : -1;
}

// Only the three codes are examined, since descriptions are filled from them. A code made of
// spaces counts as empty.
bool Tfrmmov_configuracao_cfop_entrada::linhaVazia() {
    auto& ds = cdsconfiguracao_cfop_entrada;
    for (int c : {kSaida, kEntrada, kDevolucao}) {
        if (!ds.fieldByName(colunaCfop(c).cfop).asString().trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

// Applies a typed or chosen code to its column. The nature must exist and be of the column's kind:
// an "Entrada" code given as the outgoing CFOP is refused with a message. Refusal clears both the
// code and the description, so the row never keeps the description of a previous code.
void Tfrmmov_configuracao_cfop_entrada::defineCfop(Coluna coluna, const QString& texto) {
    // An emptied cell keeps the code it had.
    if (ui::mascaraVazia(texto, kMascaraCfop)) {
        return;
    }
    auto& ds = cdsconfiguracao_cfop_entrada;
    const ColunaCfop& c = colunaCfop(coluna);
    const Natureza n = le_natureza(texto.trimmed());
    if (!editandoCfop(ds)) {
        ds.edit();
    }
    if (n.achou && n.tipo == *c.tipo) {
        ds.fieldByName(c.cfop).setAsString(n.cadastro);
        ds.fieldByName(c.descricao).setAsString(n.descricao);
        return;
    }
    ds.fieldByName(c.cfop).clear();
    ds.fieldByName(c.descricao).clear();
    if (n.achou) {
        mostra_mensagem(QStringLiteral("A CFOP ") + n.cadastro +
                        QStringLiteral(" não é do tipo \"") + *c.tipo +
                        QStringLiteral("\". Verifique..."));
    } else {
        // A code no nature holds is said, not emptied in silence.
        mostra_mensagem(QStringLiteral("A CFOP ") + texto.trimmed() +
                        QStringLiteral(" não está cadastrada nas Naturezas de Operação. Verifique..."));
    }
}

// The lookup window answers through shared globals. They are cleared beforehand so that closing it
// without a choice leaves texto_retorno empty and the row untouched. The filter and the current
// title are put back afterwards, whether or not something was chosen. The chosen code then passes
// the same kind check as a typed one.
void Tfrmmov_configuracao_cfop_entrada::consultaNatureza(Coluna coluna) {
    texto_retorno.clear();
    filtro_relatorio.clear();
    codigo_retorno = 0;
    origem_dados = QStringLiteral("Servidor");
    abreTela(QStringLiteral("frmcons_natureza_operacao"), this);
    filtro_relatorio.clear();
    titulo_tela_atual = windowTitle();
    const QString escolhido = texto_retorno.trimmed();
    if (escolhido.isEmpty()) {
        return;
    }
    auto& ds = cdsconfiguracao_cfop_entrada;
    if (!editandoCfop(ds)) {
        ds.edit();
    }
    defineCfop(coluna, escolhido);
}

// Returns true when the key was dealt with here and false to leave it to the grid. Key
// combinations are left to the grid.
bool Tfrmmov_configuracao_cfop_entrada::teclaGrade(int tecla, Qt::KeyboardModifiers mods) {
    if (mods != Qt::NoModifier) {
        return false;
    }
    const int col = colunaAtual();
    const bool comNatureza = col == kSaida || col == kEntrada;
    if (tecla == Qt::Key_F3 && comNatureza) {
        abreTela(QStringLiteral("frmcad_natureza_operacao"), this);
        restaura_tela(dm->Firebird, *this);
        return true;
    }
    if (tecla == Qt::Key_F4 && comNatureza) {
        consultaNatureza(static_cast<Coluna>(col));
        return true;
    }
    // Enter on the entry CFOP of a new row with no outgoing CFOP leaves the grid.
    auto& ds = cdsconfiguracao_cfop_entrada;
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && col == kEntrada &&
        ds.state() == Estado::Insert &&
        ds.fieldByName("CFOP_SAIDA").asString().trimmed().isEmpty()) {
        (btngravar_->isEnabled() ? btngravar_ : btnsair_)->setFocus();
        return true;
    }
    return false;
}

// Ends the current row and moves to the next one. A new row without an entry CFOP is dropped,
// otherwise it is posted, and another row is started. On an existing row, changes are posted and
// the cursor goes down, or a row is appended after the last: at row 3 of 3 it appends. If
// cdsBeforePost refuses the post, Abort leaves this method before any move.
void Tfrmmov_configuracao_cfop_entrada::fechaLinha() {
    auto& ds = cdsconfiguracao_cfop_entrada;
    if (ds.state() == Estado::Insert) {
        if (ds.fieldByName("CFOP_ENTRADA").asString().trimmed().isEmpty()) {
            ds.cancel();
        } else {
            ds.post();
        }
        ds.append();
    } else {
        if (ds.state() == Estado::Edit) {
            ds.post();
        }
        if (ds.recNo() < ds.recordCount()) {
            ds.next();
        } else {
            ds.append();
        }
    }
    grade_->vaiParaColuna(kSaida);
}

// Runs before every post, whether it comes from fechaLinha, the save or a move in the grid.
void Tfrmmov_configuracao_cfop_entrada::cdsBeforePost() {
    auto& ds = cdsconfiguracao_cfop_entrada;
    // Shows the message, puts the cursor on the column to correct and throws, so the row is not
    // posted and stays open for correction.
    const auto recusa = [this](const QString& mensagem, Coluna coluna) {
        mostra_mensagem(mensagem);
        grade_->vaiParaColuna(coluna);
        throw Abort();
    };
    const QString saida = ds.fieldByName("CFOP_SAIDA").asString().trimmed();
    // An edited row may hold a stored code that was not retyped and so did not pass defineCfop in
    // this session; its nature is therefore looked up again.
    if (saida.isEmpty() || !le_natureza(saida).achou) {
        recusa(QStringLiteral("CFOP de saída não informada ou inválida. Verifique..."), kSaida);
    }
    const QString entrada = ds.fieldByName("CFOP_ENTRADA").asString().trimmed();
    if (entrada.isEmpty() && ds.fieldByName("CFOP_DEVOLUCAO").asString().trimmed().isEmpty()) {
        recusa(
            QStringLiteral(
                "Para salvar a configuração, é necessário informar o CFOP de Entrada ou o CFOP de "
                "Devolução. Verifique..."),
            kEntrada);
    }
    if (entrada.isEmpty() || !le_natureza(entrada).achou) {
        recusa(QStringLiteral("CFOP de entrada não informada ou inválida. Verifique..."), kEntrada);
    }
    const db::Value numero = ds.fieldByName("NUMERO").value();
    db::ClientDataSet outras;
    // The scan uses a second cursor over the same rows, because moving ds itself would leave the
    // row being posted.
    outras.cloneCursor(ds);
    for (outras.first(); !outras.eof(); outras.next()) {
        if (outras.fieldByName("CFOP_SAIDA").asString().trimmed() == saida &&
            (numero.isNull() || outras.fieldByName("NUMERO").asInteger() != numero.asInteger())) {
            mostra_mensagem(QStringLiteral("A CFOP ") + saida +
                            QStringLiteral(" já tem uma CFOP de entrada vinculada. Verifique..."));
            // Unlike the refusals above, a duplicate discards the new row or the edit instead of
            // leaving it open.
            ds.cancel();
            throw Abort();
        }
    }
    if (ds.state() == Estado::Insert) {
        ds.fieldByName("EMPRESA").setValue(empresa_atual);
        // Only to tell the rows apart in memory: the save takes the number from the generator.
        const db::Value maior = ds.aggregateByName(kSequenciaCfop).value();
        // Takes the larger of the database's figure and the highest number in memory, then adds
        // one: 12 and 15 give 16, and the next new row gets 17. An empty list has no maximum and
        // counts as 0. Distinct numbers matter because the duplicate scan above identifies rows by
        // NUMERO.
        const std::int64_t proximo = std::max<std::int64_t>(
            consulta_proximo_codigo(dm->Firebird, QStringLiteral("MOV_CONFIG_CFOP_ENTRADA")),
            maior.isNull() ? 0 : maior.asInt64());
        ds.fieldByName("NUMERO").setValue(static_cast<int>(proximo + 1 > 0 ? proximo + 1 : 1));
    }
}

// Handed to salva_alteracoes as its antesConfirmar step, and reads in the default transaction. The
// in-memory scan in cdsBeforePost cannot see rows stored elsewhere after loading. Two or more rows
// of the company sharing an outgoing CFOP are enough to stop, and only the first such code is
// named.
void Tfrmmov_configuracao_cfop_entrada::confirmaDuplicidadeGravada() {
    // Another workstation may have stored a row for the same outgoing CFOP since the rows were
    // read.
    db::Statement st(
        dm->Firebird,
        "SELECT FIRST 1 CFOP_SAIDA FROM MOV_CONFIG_CFOP_ENTRADA WHERE EMPRESA = :EMPRESA "
        "GROUP BY CFOP_SAIDA HAVING COUNT(*) > 1",
        &dm->Firebird.defaultTransaction());
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    if (st.next()) {
        mostra_mensagem(QStringLiteral("A CFOP ") + st.field(0).asString().trimmed() +
                        QStringLiteral(" já tem uma CFOP de entrada vinculada. Verifique..."));
        throw Abort();
    }
}

void Tfrmmov_configuracao_cfop_entrada::btngravarClick() {
    auto& ds = cdsconfiguracao_cfop_entrada;
    // The row still open must be closed first. An untouched one is cancelled, because
    // cdsBeforePost would refuse it; a filled one is posted, and a refusal there ends the save
    // with Abort.
    if (editandoCfop(ds)) {
        if (linhaVazia()) {
            ds.cancel();
        } else {
            ds.post();
        }
    }
    if (ds.changeCount() == 0) {
        return;
    }
    RepeticaoGravacao uma;
    uma.tentativas = 1;
    EtapasGravacao etapas;
    etapas.antesConfirmar = [this] { confirmaDuplicidadeGravada(); };
    if (!salva_alteracoes(dm->Firebird, {&ds}, uma, etapas)) {
        return;  // told already; every change stays pending
    }
    // Reloading replaces the provisional numbers with the stored ones and disables the save button
    // again.
    carrega();
    mostra_mensagem(
        QStringLiteral("As configurações de CFOP de Entrada foram salvas com sucesso!"));
}

// Tells whether leaving would lose work. Changes posted but not saved count, and so does a row in
// edit even if its values are the same. A new row counts only once it has a code, so an untouched
// blank row raises no question.
bool Tfrmmov_configuracao_cfop_entrada::pendente() const {
    auto& ds = const_cast<db::ClientDataSet&>(cdsconfiguracao_cfop_entrada);
    if (!ds.active()) {
        return false;
    }
    if (ds.changeCount() > 0 || ds.state() == Estado::Edit) {
        return true;
    }
    return ds.state() == Estado::Insert &&
           !const_cast<Tfrmmov_configuracao_cfop_entrada*>(this)->linhaVazia();
}

// Closing by Sair, Esc or the title bar ends up here, since QDialog routes them through reject to
// done.
void Tfrmmov_configuracao_cfop_entrada::done(int resultado) {
    if (pendente() &&
        !mostra_confirmacao(QStringLiteral(
            "O Sistema Detectou que os Dados da Configuração da CFOP de Entrada foram "
            "Alterados.\n\nDesejas Realmente Sair da Tela e Desfazer as Alterações ?"))) {
        return;  // "Não": the window stays open with its rows
    }
    auto& ds = cdsconfiguracao_cfop_entrada;
    if (ds.active()) {
        // cancel drops only the row being typed; cancelUpdates then undoes the rows already posted
        // in memory.
        ds.cancel();
        if (ds.changeCount() > 0) {
            ds.cancelUpdates();
        }
    }
    ui::Janela::done(resultado);
}

// Makes the window available by its screen name; the factory builds a new one on each call and
// hands its ownership to the caller.
void registra_tela_configuracao_cfop_entrada() {
    registerScreen(QStringLiteral("frmmov_configuracao_cfop_entrada"),
                   QStringLiteral("Configuração da CFOP de Entrada"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_configuracao_cfop_entrada>(pai);
                   });
}

}  // namespace zx
