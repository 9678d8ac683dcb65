/*
 * Lets the user pick rows of other documents for a sales invoice, and registers the screens
 * involved. The base window holds a working table, shows it in a grid and keeps a mark on each
 * row: a load fills and marks the rows, clicks and F7 change the marks, and the import button
 * walks the marked rows in index order. The result leaves through globals such as texto_retorno,
 * observacao_documento and cds_importacao, which are filled before the dialog is accepted. Company
 * settings decide the NCM rule, the product column, the price decimals and the item limits.
 */
#include "sales/importacao_nota.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "sales/consulta_pedido_venda.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx {
namespace {

using Tipo = db::ColumnInfo::Type;

// The columns every importer's working table has.
std::vector<db::FieldDef> colunas_familia() {
    const auto coluna = [](const char* n, Tipo t, int s = 0) { return JanelaImportacaoNota::coluna(n, t, s); };
    return {coluna("NUMERO", Tipo::Integer),
            coluna("SEQ", Tipo::Integer),
            coluna("PRODUTO", Tipo::Integer),
            coluna("CODIGO_BARRA", Tipo::String, 25),
            coluna("DESCRICAO_PRODUTO", Tipo::String, 120),
            coluna("REFERENCIA_PRODUTO", Tipo::String, 50),
            coluna("UNIDADE_PRODUTO", Tipo::String, 3),
            coluna("QUANTIDADE", Tipo::Float),
            coluna("VALOR", Tipo::Float),
            coluna("PERCENTUAL_DESCONTO", Tipo::Float),
            coluna("TOTAL", Tipo::Float),
            coluna("TRIBUTO_ICMS", Tipo::String, 3),
            coluna("ALIQUOTA_ICMS", Tipo::Float),
            coluna("ALIQUOTA_IPI", Tipo::Float),
            coluna("TIPO_PRODUTO", Tipo::String, 25),
            coluna("TABELA_PRECO_VENDA", Tipo::Integer),
            coluna("DESCRICAO_TABELA_PRECO_VENDA", Tipo::String, 80),
            coluna("REGISTRO_SELECIONADO", Tipo::String, 1),
            coluna("QUANTIDADE_FATURADA", Tipo::Float),
            coluna("QUANTIDADE_A_FATURAR", Tipo::Float),
            coluna("CLASSIFICACAO_FISCAL", Tipo::String, 10),
            coluna("CODIGO_ANP", Tipo::String, 11)};
}

// The mark is text: "2" means the row is chosen and empty means it is not. The grid picture, the
// toggles and the import all test for exactly "2".
const char* const kMarca = "REGISTRO_SELECIONADO";
const char* const kIndice = "IDXIMPORTACAO";

// The label names what the next click will do, so this text goes with an unchecked box and marked
// rows, and the one below with a checked box.
QString desmarcarTodos() {
    return QStringLiteral("( F7 ) - Desmarcar Todos os Produtos Selecionados");
}
QString selecionarTodos() {
    return QStringLiteral("( F7 ) - Selecionar Todos os Produtos");
}

// Gives empty text when the data module is absent, the company query is closed or the column does
// not exist. Callers compare with values such as "2", so a setting that cannot be read counts as
// switched off.
QString empresaImportacao(const char* c) {
    if (!dm || !dm->qryempresa.active()) {
        return {};
    }
    const db::Field* f = dm->qryempresa.findField(c);
    return f ? f->asString() : QString();
}

// Rows without NCM in red (NF-e companies) and the mark as a picture in its column.
class ModeloImportacao : public ui::ModeloGrade {
public:
    using ui::ModeloGrade::ModeloGrade;

    // Two cases are handled here and the rest goes to the base model. The mark column gives no
    // text, so the raw "2" never shows beside the picture, and its icon is drawn only when the
    // base model's text is "2".
    QVariant data(const QModelIndex& i, int papel) const override {
        if (i.column() == colunaDoCampo(kMarca) && (papel == Qt::DisplayRole || papel == Qt::DecorationRole)) {
            if (papel == Qt::DisplayRole) {
                return QVariant();
            }
            const bool marcada = ui::ModeloGrade::data(i, Qt::DisplayRole).toString() == QLatin1String("2");
            return marcada ? QVariant(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton)) : QVariant();
        }
        if (papel == Qt::ForegroundRole && empresaImportacao("UTILIZA_NFE") == QLatin1String("2")) {
            // The NCM is read through the model itself, so its column has to stay among the
            // defined columns even though the grid hides it. With a negative column index no row
            // turns red.
            const int ncm = colunaDoCampo("CLASSIFICACAO_FISCAL");
            const bool sem =
                ncm >= 0 && ui::ModeloGrade::data(index(i.row(), ncm), Qt::DisplayRole).toString().trimmed().isEmpty();
            return QColor(sem ? Qt::red : Qt::black);
        }
        return ui::ModeloGrade::data(i, papel);
    }
};

QLineEdit* campoLeitura(QWidget* pai, const char* nome, int largura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(largura);
    return e;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The kind-of-import dialog.

namespace {

std::vector<forms::JanelaTipoImportacao::Opcao> opcoes_importacao_venda() {
    std::vector<forms::JanelaTipoImportacao::Opcao> opcoes{
        {"rbpedido_venda", QStringLiteral("Pedido de Venda"), QStringLiteral("Pedido Venda")},
        {"rbordem_servico", QStringLiteral("Ordem de Serviço"), QStringLiteral("Ordem Servico")},
        {"rbcupom_fiscal", QStringLiteral("Cupom Fiscal"), QStringLiteral("Cupom Fiscal")},
        {"rbnota_compra", QStringLiteral("Nota Fiscal de Compra"), QStringLiteral("Nota Compra")}};
    // The extra kind is offered only when the company parameter is on. It goes at the end, so the
    // four fixed options keep their positions either way.
    if (verifica_parametro_empresa(QStringLiteral("USA_CONTROLE_NFE_REMESSA_IND"))) {
        opcoes.push_back({"rbretorno_industrializacao", QStringLiteral("Retorno de Industrialização"),
                          QStringLiteral("Retorno Industrializacao")});
    }
    return opcoes;
}

}  // namespace

Tfrmmov_nota_fiscal_venda_importacao::Tfrmmov_nota_fiscal_venda_importacao(QWidget* pai)
    : forms::JanelaTipoImportacao(pai, QStringLiteral("frmmov_nota_fiscal_venda_importacao"),
                                  opcoes_importacao_venda(), 2) {}

// Registers the kind-of-import dialog under the same name its constructor passes to the base
// class, then lets each importer and query screen register itself.
void registra_telas_importacao_nota() {
    registerScreen(QStringLiteral("frmmov_nota_fiscal_venda_importacao"), QStringLiteral("Tipo de Importação"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_nota_fiscal_venda_importacao>(pai);
                   });
    registra_tela_importacao_ordem_servico();
    registra_tela_importacao_cupom_fiscal();
    registra_tela_importacao_nota_compra();
    registra_tela_importacao_pedido_venda();
    registra_tela_opcao_pedido_venda();
    registra_consulta_pedido_venda();
}

// ---------------------------------------------------------------------------------------------
// The importer family.

JanelaImportacaoNota::JanelaImportacaoNota(Declaracao declaracao, QWidget* pai)
    : ui::Janela(pai), d_(std::move(declaracao)) {
    // The order matters below: the table gets its fields, then its data, then its index, and only
    // after that the grid model is attached to it. The columns and the first clearing wait for
    // showEvent.
    setObjectName(d_.tela);
    setWindowTitle(d_.titulo);
    titulo_tela_atual = windowTitle();
    carrega_dados_sessao();

    for (const auto& f : colunas_familia()) {
        tbtemp_.addFieldDef(f);
    }
    // The declaration's own columns come after the family's, so every importer has the common
    // fields that the marking and import code reads by name.
    for (const auto& f : d_.colunas) {
        tbtemp_.addFieldDef(f);
    }
    tbtemp_.createDataSet();
    // The index is only defined here. btnselecionarClick switches to it for its pass, and outside
    // that pass the rows are not forced into its order.
    tbtemp_.addIndex(kIndice, d_.indice);

    auto* cliente = new QGroupBox(this);
    cliente->setObjectName(QStringLiteral("gbcliente"));
    auto* lc = new QGridLayout(cliente);
    edtcliente_ = campoLeitura(cliente, "edtcliente", 60);
    edtnome_cliente_ = campoLeitura(cliente, "edtnome_cliente", 300);
    edtfantasia_cliente_ = campoLeitura(cliente, "edtfantasia_cliente", 200);
    edtcidade_cliente_ = campoLeitura(cliente, "edtcidade_cliente", 200);
    const std::pair<QString, QLineEdit*> campos[] = {{QStringLiteral("Cliente"), edtcliente_},
                                                     {QStringLiteral("Razão Social / Nome do Cliente"), edtnome_cliente_},
                                                     {QStringLiteral("Nome Fantasia"), edtfantasia_cliente_},
                                                     {QStringLiteral("Cidade do Cliente"), edtcidade_cliente_}};
    for (int i = 0; i < 4; ++i) {
        lc->addWidget(new QLabel(campos[i].first, cliente), 0, i);
        lc->addWidget(campos[i].second, 1, i);
    }

    // This layout starts empty and sits between the customer box and the grid, leaving a place for
    // filter controls.
    filtros_ = new QVBoxLayout;

    grade_ = new QTableView(this);
    grade_->setObjectName(d_.grade);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->setCursor(Qt::PointingHandCursor);
    grade_->setMinimumSize(700, 260);
    modelo_ = new ModeloImportacao(tbtemp_, this);
    ui::ligaGrade(grade_, modelo_);
    // The filter is what brings F3 and Ctrl+Delete in the grid to eventFilter.
    grade_->installEventFilter(this);
    connect(grade_, &QTableView::clicked, this, [this] { executa([this] { gradeCellClick(); }); });

    cbselecionar_ = new QCheckBox(desmarcarTodos(), this);
    cbselecionar_->setObjectName(QStringLiteral("cbselecionar"));
    // Hidden until finaliza_carga shows it; cbselecionarClick does nothing while it is hidden, so
    // F7 cannot ask about marks before a load.
    cbselecionar_->hide();
    connect(cbselecionar_, &QCheckBox::clicked, this, [this] { executa([this] { cbselecionarClick(); }); });

    btnlimpar_ = new QPushButton(QStringLiteral("Limpar"), this);
    btnlimpar_->setObjectName(QStringLiteral("btnlimpar"));
    btnselecionar_ = new QPushButton(d_.rotulo_importar, this);
    btnselecionar_->setObjectName(QStringLiteral("btnselecionar"));
    btnsair_ = new QPushButton(QStringLiteral("Sair"), this);
    btnsair_->setObjectName(QStringLiteral("btnsair"));
    // Without this, Enter in a field of the dialog could press one of these buttons.
    for (auto* b : {btnlimpar_, btnselecionar_, btnsair_}) {
        b->setAutoDefault(false);
    }
    connect(btnlimpar_, &QPushButton::clicked, this, [this] { executa([this] { btnlimparClick(); }); });
    connect(btnselecionar_, &QPushButton::clicked, this, [this] { executa([this] { btnselecionarClick(); }); });
    connect(btnsair_, &QPushButton::clicked, this, [this] { btnsairClick(); });

    auto* l = new QVBoxLayout(this);
    l->addWidget(cliente);
    l->addLayout(filtros_);
    l->addWidget(grade_);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(cbselecionar_);
    baixo->addStretch();
    for (auto* b : {btnlimpar_, btnselecionar_, btnsair_}) {
        baixo->addWidget(b);
    }
    l->addLayout(baixo);

    defineTecla(Qt::Key_Escape, [this] { btnsairClick(); });
    // setChecked does not emit clicked, so the key flips the box and then calls the handler
    // itself. The handler therefore sees the new state, just as it does after a mouse click.
    defineTecla(Qt::Key_F7, [this] {
        cbselecionar_->setChecked(!cbselecionar_->isChecked());
        cbselecionarClick();
    });
    carregaCliente();
}

JanelaImportacaoNota::~JanelaImportacaoNota() {
    // The grid goes while the table it reads still lives.
    hide();
    delete grade_;
    grade_ = nullptr;
    tbtemp_.close();
}

// Fills the customer box from cliente_selecionado, which must be set before the window is built.
// If no customer matches, the four fields stay empty.
void JanelaImportacaoNota::carregaCliente() {
    db::Statement st(dm->Firebird,
                     "SELECT CL.CADASTRO, CL.NOME, CL.FANTASIA, CI.NOME || ' - ' || CI.ESTADO CIDADE "
                     "FROM CAD_PESSOA CL LEFT OUTER JOIN CAD_CIDADE CI ON (CI.CADASTRO = CL.CIDADE) "
                     "WHERE CL.CADASTRO = :CADASTRO");
    st.param("CADASTRO") = cliente_selecionado;
    st.execute();
    if (st.next()) {
        // A null code is shown as blank, because converting it directly would risk showing a
        // number the customer does not have.
        edtcliente_->setText(st.field(0).isNull() ? QString() : QString::number(st.field(0).asInteger()));
        edtnome_cliente_->setText(st.field(1).asString());
        edtfantasia_cliente_->setText(st.field(2).asString());
        edtcidade_cliente_->setText(st.field(3).asString());
    }
    st.close();
}

// Chooses the field and heading that identify a product in the grid. The reference setting wins
// over the barcode type; after it, "Simples" and "Grade" show the barcode, "Nº Série" shows the
// same field under a serial number heading, and any other value falls back to the product code.
std::pair<std::string, QString> JanelaImportacaoNota::coluna_produto() {
    if (empresaImportacao("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
        return {"REFERENCIA_PRODUTO", QStringLiteral("Referência")};
    }
    const QString tipo = empresaImportacao("TIPO_CODIGO_BARRAS");
    if (tipo == QLatin1String("Simples") || tipo == QLatin1String("Grade")) {
        return {"CODIGO_BARRA", QStringLiteral("Código Barra")};
    }
    if (tipo == QStringLiteral("Nº Série")) {
        return {"CODIGO_BARRA", QStringLiteral("Número Série")};
    }
    return {"PRODUTO", QStringLiteral("Produto")};
}

// Puts the columns together as the declaration's leading ones, the product column, the
// declaration's others, the mark and last the NCM.
void JanelaImportacaoNota::posicionaColunas() {
    std::vector<ui::ColunaGrade> colunas = d_.colunas_antes;
    const auto [campo, titulo] = coluna_produto();
    colunas.push_back({campo, titulo});
    colunas.insert(colunas.end(), d_.colunas_grade.begin(), d_.colunas_grade.end());
    colunas.push_back({kMarca, QStringLiteral(" ")});
    // Read for the red rows, not shown.
    colunas.push_back({"CLASSIFICACAO_FISCAL", QStringLiteral("NCM")});
    modelo_->defineColunas(colunas);
    // Both positions count from the end: the last column is the NCM and the one before it the
    // mark. With 8 columns, 7 is hidden and 6 gets the narrow width. A column pushed after these
    // two would shift both.
    grade_->setColumnHidden(static_cast<int>(colunas.size()) - 1, true);
    grade_->setColumnWidth(static_cast<int>(colunas.size()) - 2, 24);
}

void JanelaImportacaoNota::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    // A dialog can be shown more than once, for instance after being hidden. The flag keeps a
    // later show from clearing the loaded rows and the totals again.
    if (mostrada_) {
        return;
    }
    mostrada_ = true;
    executa([this] {
        posicionaColunas();
        // Freight is reset only when the declaration asks for it, while expense and item discount
        // always start from zero. These are shared globals, so an importer that leaves zera_frete
        // off keeps the freight already there.
        if (d_.zera_frete) {
            valor_frete = 0;
        }
        valor_despesa = 0;
        valor_desconto_item = 0;
        btnlimparClick();
    });
}

void JanelaImportacaoNota::closeEvent(QCloseEvent* e) {
    tbtemp_.close();
    ui::Janela::closeEvent(e);
}

QString JanelaImportacaoNota::empresa(const char* coluna) {
    return empresaImportacao(coluna);
}

bool JanelaImportacaoNota::utiliza_nfe() {
    return empresaImportacao("UTILIZA_NFE") == QLatin1String("2");
}

// Quantities keep three decimals and money two; only unit prices follow the company setting.
double JanelaImportacaoNota::quantidade(double v) {
    return arredonda_valor(v, 3);
}

double JanelaImportacaoNota::dinheiro(double v) {
    return arredonda_valor(v, 2);
}

// Rounds to the company's number of price decimals, accepted from 2 to 6. A setting of "4" gives
// four places, while an empty one, text or "7" gives two.
double JanelaImportacaoNota::preco(double v) {
    bool ok = false;
    int casas = empresaImportacao("QTDE_CASA_DECIMAL_PRECO_VENDA").trimmed().toInt(&ok);
    if (!ok || casas < 2 || casas > 6) {
        casas = 2;
    }
    return arredonda_valor(v, casas);
}

// Empties the table by closing and recreating it. The grid is silenced in the inner block so it
// does not follow the table while closed, and is told once afterwards. The check box goes back to
// its unchecked, hidden state, ready for the next load.
void JanelaImportacaoNota::esvazia() {
    {
        ui::FonteDados::Silencio quieto(*ui::FonteDados::de(tbtemp_));
        tbtemp_.close();
        tbtemp_.createDataSet();
    }
    ui::FonteDados::avisaMudanca(tbtemp_);
    cbselecionar_->setChecked(false);
    cbselecionar_->setText(desmarcarTodos());
    cbselecionar_->hide();
}

// The rows go first, then limpa() resets what belongs to the importer. Loading uses esvazia()
// alone, so the filters the user typed survive a load.
void JanelaImportacaoNota::btnlimparClick() {
    esvazia();
    limpa();
}

// Opens a load: the NCM flag is reset, the progress bar starts and old rows are dropped. Rows are
// then added and marked with marca_inicial, and finaliza_carga closes the load.
void JanelaImportacaoNota::inicia_carga(const QString& texto) {
    falta_ncm_ = false;
    inicia_barra_progresso(0, texto);
    esvazia();
}

// Gives the mark a row may have. With UTILIZA_NFE at "2" the row needs an NCM, so one with only
// blanks there gets an empty mark; with "1" it is marked whatever its NCM. Any other setting,
// including one that cannot be read, leaves the row unmarked.
QString JanelaImportacaoNota::marca_linha(db::ClientDataSet& linha) {
    const QString nfe = empresaImportacao("UTILIZA_NFE");
    if (nfe == QLatin1String("2") && !linha.fieldByName("CLASSIFICACAO_FISCAL").asString().trimmed().isEmpty()) {
        return QStringLiteral("2");
    }
    if (nfe == QLatin1String("1")) {
        return QStringLiteral("2");
    }
    return {};
}

// Sets the mark on the current row without calling edit() or post(), so the row must already be
// open for writing and the caller has to post it.
void JanelaImportacaoNota::marca_inicial() {
    const QString marca = marca_linha(tbtemp_);
    tbtemp_.fieldByName(kMarca).setAsString(marca);
    if (marca.isEmpty()) {
        // An empty mark can also come from an unknown setting, not just from a missing NCM. That
        // is why finaliza_carga checks utiliza_nfe() again before showing its warning.
        falta_ncm_ = true;
    }
}

void JanelaImportacaoNota::finaliza_carga() {
    cbselecionar_->show();
    // The cursor returns to the first row before the grid is notified, so the user starts at the
    // top and not on the last row loaded.
    tbtemp_.first();
    ui::FonteDados::avisaMudanca(tbtemp_);
    finaliza_barra_progresso();
    if (falta_ncm_ && utiliza_nfe()) {
        mostra_mensagem(QStringLiteral("Existem produtos que não possuem o código NCM cadastrado. \n"
                                       "Verifique nas linhas destacadas em vermelho.\n"
                                       "Para cadastrar o código NCM, pressione a tecla F3."));
    }
    grade_->setFocus();
}

// Toggles the mark of the current row. Nothing happens on a closed or empty table, or on a row
// without a product description.
void JanelaImportacaoNota::gradeCellClick() {
    if (!tbtemp_.active() || tbtemp_.isEmpty() ||
        tbtemp_.fieldByName("DESCRICAO_PRODUTO").asString().trimmed().isEmpty()) {
        return;
    }
    // Under NF-e a row without NCM cannot be marked by hand either, which keeps the click in line
    // with marca_linha.
    if (utiliza_nfe() && tbtemp_.fieldByName("CLASSIFICACAO_FISCAL").asString().trimmed().isEmpty()) {
        mostra_mensagem(QStringLiteral("O Produto ") + tbtemp_.fieldByName("DESCRICAO_PRODUTO").asString() +
                        QStringLiteral("\nNão Possui o Código NCM cadastrado. Verifique..."));
        return;
    }
    const bool marcada = tbtemp_.fieldByName(kMarca).asString() == QLatin1String("2");
    tbtemp_.edit();
    tbtemp_.fieldByName(kMarca).setAsString(marcada ? QString() : QStringLiteral("2"));
    tbtemp_.post();
}

// Opens the product screen for the current row and, under NF-e, reads the NCM back afterwards so a
// code just registered shows without a new load.
void JanelaImportacaoNota::gradeF3() {
    if (!tbtemp_.active() || tbtemp_.isEmpty()) {
        return;
    }
    // The code is kept in a local because the global produto_selecionado is shared with other
    // screens and may change while the product screen is open.
    const int produto = tbtemp_.fieldByName("PRODUTO").asInteger();
    produto_selecionado = produto;
    importacao_em_andamento = false;
    abreTela(QStringLiteral("frmcad_produto"), this);
    if (utiliza_nfe()) {
        db::Statement st(dm->Firebird,
                         "SELECT CLASSIFICACAO_FISCAL FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = produto;
        st.execute();
        // A product not found and one with a blank NCM both give empty text, and then the rows and
        // their marks stay as they were.
        const QString ncm = st.next() ? st.field(0).asString().trimmed() : QString();
        st.close();
        if (!ncm.isEmpty()) {
            // The loop below moves the cursor, so the row number is kept and restored before the
            // grid is notified. The user stays on the row where F3 was pressed.
            const int linha = tbtemp_.recNo();
            {
                ui::FonteDados::Silencio quieto(*ui::FonteDados::de(tbtemp_));
                while (!tbtemp_.eof() && tbtemp_.fieldByName("PRODUTO").asInteger() == produto) {
                    tbtemp_.edit();
                    tbtemp_.fieldByName("CLASSIFICACAO_FISCAL").setAsString(ncm);
                    tbtemp_.fieldByName(kMarca).setAsString(QStringLiteral("2"));
                    tbtemp_.post();
                    tbtemp_.next();
                }
                tbtemp_.setRecNo(linha);
            }
            ui::FonteDados::avisaMudanca(tbtemp_);
        }
    }
    produto_selecionado = 0;
}

// Unmarks every row, or marks every row that marca_linha allows. "Select all" under NF-e therefore
// still leaves rows without NCM unmarked. The grid is silenced for the walk and refreshed once at
// the end.
void JanelaImportacaoNota::aplicaMarcas(bool marcar) {
    {
        ui::FonteDados::Silencio quieto(*ui::FonteDados::de(tbtemp_));
        for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
            tbtemp_.edit();
            tbtemp_.fieldByName(kMarca).setAsString(marcar ? marca_linha(tbtemp_) : QString());
            tbtemp_.post();
        }
        tbtemp_.first();
    }
    ui::FonteDados::avisaMudanca(tbtemp_);
}

void JanelaImportacaoNota::cbselecionarClick() {
    if (cbselecionar_->isHidden() || !tbtemp_.active()) {
        return;
    }
    // The box has already changed when this runs, so checked means the user has just asked to
    // unmark everything, and unchecked to select it again. The label changes only after the
    // confirmation.
    if (cbselecionar_->isChecked()) {
        if (mostra_confirmacao(QStringLiteral("Desejas Desmarcar Todos os Produtos Selecionados ?"))) {
            aplicaMarcas(false);
            grade_->setFocus();
            cbselecionar_->setText(selecionarTodos());
        }
    } else if (mostra_confirmacao(QStringLiteral("Desejas Selecionar Todos os Produtos ?"))) {
        aplicaMarcas(true);
        cbselecionar_->setText(desmarcarTodos());
    }
}

// Notes the document number of a marked row and reports it as imported. Only the last number is
// compared, so the rows of one document must come together: 10, 10, 12 gives 10 and 12. The index
// order set in btnselecionarClick decides this.
bool JanelaImportacaoNota::importa_linha(db::ClientDataSet& linha) {
    const int numero = linha.fieldByName("NUMERO").asInteger();
    if (numeros_documentos_importados.empty() || numeros_documentos_importados.back() != numero) {
        numeros_documentos_importados.push_back(numero);
    }
    return true;
}

// One entry for each noted document, in the order of import; btnselecionarClick joins them with
// the declaration's separator.
QStringList JanelaImportacaoNota::entradas_referencia() {
    QStringList r;
    for (int n : numeros_documentos_importados) {
        r << QString::number(n);
    }
    return r;
}

// Runs the import in three stages: walk the marked rows, check the item limits, then publish the
// results and accept. Each refusal returns before accept(), so the window stays open with its rows
// and the user can change the marks.
void JanelaImportacaoNota::btnselecionarClick() {
    numeros_documentos_importados.clear();
    inicia_importacao();
    texto_retorno.clear();
    // The counts start from the items the invoice already has, because the limits apply to the
    // whole note. With 18 products on the note, a limit of 20 and 3 marked product rows, the total
    // is 21 and the import is refused.
    int produtos = quantidade_itens_produto_nota;
    int servicos = quantidade_itens_servico_nota;
    if (tbtemp_.active()) {
        {
            ui::FonteDados::Silencio quieto(*ui::FonteDados::de(tbtemp_));
            // The index orders the rows for this pass only. It is cleared afterwards inside the
            // silenced block, so the grid does not show the temporary order.
            tbtemp_.setIndexName(kIndice);
            for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
                if (tbtemp_.fieldByName(kMarca).asString() != QLatin1String("2")) {
                    continue;
                }
                // One accepted row is enough for "Sim". If no row is marked, or importa_linha
                // refuses them all, the text stays empty and the check further down reports that
                // nothing was selected.
                if (importa_linha(tbtemp_)) {
                    texto_retorno = QStringLiteral("Sim");
                }
                if (tbtemp_.fieldByName("TIPO_PRODUTO").asString() == QStringLiteral("Prestação de Serviço")) {
                    ++servicos;
                } else {
                    ++produtos;
                }
            }
            tbtemp_.setIndexName({});
            tbtemp_.first();
        }
        ui::FonteDados::avisaMudanca(tbtemp_);
    }
    if (empresaImportacao("USA_LIMITE_ITENS_NOTA_VENDA") == QLatin1String("2")) {
        const auto limite = [](const char* c) { return dm->qryempresa.fieldByName(c).asInteger(); };
        // Reaching the limit exactly is allowed; only going over it is refused.
        if (produtos > limite("QUANTIDADE_ITENS_NOTA_PRODUTO")) {
            // The walk may already have set "Sim", so it is cleared here to keep a refused import
            // from looking accepted to whoever reads the global. The service limit below does the
            // same.
            texto_retorno.clear();
            mostra_mensagem(QStringLiteral("Somente é permitido lançar no máximo ") +
                            QString::number(limite("QUANTIDADE_ITENS_NOTA_PRODUTO")) +
                            QStringLiteral(" Itens na Nota Fiscal com Produtos. Verifique..."));
            return;
        }
        // The service limit counts only when the company also uses services on the sales invoice.
        if (empresaImportacao("USA_SERVICO_NOTA_FISCAL_VENDA") == QLatin1String("2") &&
            servicos > limite("QUANTIDADE_ITENS_NOTA_SERVICO")) {
            texto_retorno.clear();
            mostra_mensagem(QStringLiteral("Somente é permitido lançar no máximo ") +
                            QString::number(limite("QUANTIDADE_ITENS_NOTA_SERVICO")) +
                            QStringLiteral(" Itens na Nota Fiscal com Serviços. Verifique..."));
            return;
        }
    }
    if (texto_retorno != QLatin1String("Sim")) {
        mostra_mensagem(QStringLiteral("Nenhum Produto foi Selecionado. Verifique..."));
        grade_->setFocus();
        return;
    }
    // The note's remark is the prefix followed by the references. Documents 10 and 12 give the
    // prefix, 10, the separator and 12.
    observacao_documento = prefixo_referencia() + entradas_referencia().join(d_.separador);
    importacao_aceita();
    // The receiver gets its own cursor in a shared pointer, because tbtemp_ belongs to this window
    // and is closed with it.
    auto clone = std::make_shared<db::ClientDataSet>();
    clone->cloneCursor(tbtemp_);
    cds_importacao = std::move(clone);
    accept();
}

db::FieldDef JanelaImportacaoNota::coluna(const char* nome, db::ColumnInfo::Type tipo, int tamanho) {
    db::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    return f;
}

// The leading zero makes an empty field read as 0, while "123" becomes "0123" and still gives 123.
// Text that is not a number also gives 0.
int JanelaImportacaoNota::numeroDigitado(const QLineEdit* campo) {
    return (QStringLiteral("0") + campo->text().trimmed()).toInt();
}

// Creates a document number field with its "..." button and registers its keys: F4 or the button
// opens the query, F3 opens the document screen, and leaving the field reads the number again. The
// controls go into the layout given by the caller.
QLineEdit* JanelaImportacaoNota::campoDocumento(CampoDocumento campo, QBoxLayout* onde) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(campo.nome));
    // Nine digits at most keep the number within an int, whose limit is 2147483647.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edit));
    edit->setMaximumWidth(100);
    auto* botao = new QToolButton(this);
    botao->setObjectName(QString::fromLatin1(campo.botao));
    botao->setText(QStringLiteral("..."));
    botao->setFocusPolicy(Qt::NoFocus);
    onde->addWidget(edit);
    onde->addWidget(botao);
    // The callbacks outlive this call and share one copy of the description. The move has to come
    // after the names above are read from campo.
    auto c = std::make_shared<CampoDocumento>(std::move(campo));
    // Shows the number that le() returns for the one given. Zero, a negative number or a document
    // that le() answers with 0 clears the field, so a wrong number does not stay visible.
    const auto mostra = [edit, c](int numero) {
        const int lido = numero > 0 ? c->le(numero) : 0;
        edit->setText(lido > 0 ? QString::number(lido) : QString());
    };
    const auto consulta = [this, edit, c, mostra] {
        // The return globals are cleared first, so a code left by an earlier query is not taken as
        // this one's choice. If the query sets no code, the field keeps its text.
        texto_retorno.clear();
        codigo_retorno = 0;
        // The filter global is set to "CLIENTE" just for this query, and the earlier value is put
        // back once the screen returns.
        const QString filtro = filtro_relatorio;
        filtro_relatorio = QStringLiteral("CLIENTE");
        if (c->antes_consulta) {
            c->antes_consulta();
        }
        abreTela(c->tela_consulta, this);
        // Windows write their own title to this global when they are built, as this one does, so
        // it has to be set again after another screen was open.
        titulo_tela_atual = windowTitle();
        filtro_relatorio = filtro;
        if (codigo_retorno != 0) {
            mostra(codigo_retorno);
        }
        edit->setFocus();
    };
    connect(botao, &QToolButton::clicked, this, [consulta] { executa(consulta); });
    teclasCampos_[edit] = {consulta, [this, c] {
                               abreTela(c->tela_documento, this);
                               titulo_tela_atual = windowTitle();
                               // The current privileges are a global too, so those of the sales
                               // invoice screen are loaded again after the document screen.
                               // Without a connection they are left alone.
                               if (dm && dm->Firebird.connected()) {
                                   tela_sistema_atual = carrega_privilegio_tela(
                                       dm->Firebird, QStringLiteral("frmmov_nota_fiscal_venda"));
                               }
                           }};
    saidas_[edit] = [edit, mostra] { mostra(numeroDigitado(edit)); };
    edit->installEventFilter(this);
    return edit;
}

// Gives another field the same keys and leave action as a document field. The copied callbacks
// still work on the document field, so leaving campo reads that number again. The document must
// come from campoDocumento, since at() throws for a field that was not registered.
void JanelaImportacaoNota::ligaAoDocumento(QLineEdit* campo, QLineEdit* documento) {
    teclasCampos_[campo] = teclasCampos_.at(documento);
    saidas_[campo] = saidas_.at(documento);
    campo->installEventFilter(this);
}

// Leaves without importing: cds_importacao and observacao_documento are not set here.
void JanelaImportacaoNota::btnsairClick() {
    reject();
}

// Serves the document fields and the grid. Leaving a field runs its action but the event still
// goes on to the base class, so Qt finishes the focus change; the keys handled here return true
// and go no further.
bool JanelaImportacaoNota::eventFilter(QObject* alvo, QEvent* evento) {
    if (auto* edit = qobject_cast<QLineEdit*>(alvo)) {
        // count() is tested before the map is indexed, because operator[] would add an empty
        // function for an unknown field.
        if (evento->type() == QEvent::FocusOut && saidas_.count(edit)) {
            // Only a move to another control of the window is leaving the field.
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && isVisible()) {
                executa(saidas_[edit]);
            }
        } else if (evento->type() == QEvent::KeyPress && teclasCampos_.count(edit)) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_F4 || tecla == Qt::Key_F3) {
                // The pair holds the query first and the document screen second, in the order
                // campoDocumento stores them.
                const auto& [consulta, documento] = teclasCampos_[edit];
                executa(tecla == Qt::Key_F4 ? consulta : documento);
                return true;
            }
        }
    }
    if (alvo == grade_ && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // The keypad flag is dropped so that Delete on the numeric pad with Ctrl is treated like
        // the main key.
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        // Ctrl+Delete is swallowed so it never reaches the grid or the base window; rows are left
        // out of an import by their mark.
        if (k->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
            return true;
        }
        if (k->key() == Qt::Key_F3 && mods == Qt::NoModifier) {
            executa([this] { gradeF3(); });
            return true;
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

}  // namespace zx
