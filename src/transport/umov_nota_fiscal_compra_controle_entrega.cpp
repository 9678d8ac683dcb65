/*
 * Runs a delivery control window: one of five filter types decides which purchase invoices are
 * listed, and a menu records a delivery occurrence for the selected ones. Picking a type builds
 * the conditions in filtro_; the query, the CT-e states, the grid columns and the enabled menu
 * items are then refreshed from it. The selection lives in the rows themselves, in a column the
 * query creates empty, so each new read starts with nothing selected. Recording inserts occurrence
 * rows in one transaction and reads the list again instead of patching it. The report walks the
 * same dataset as the grid, which is detached meanwhile.
 */
#include "transport/umov_nota_fiscal_compra_controle_entrega.h"

#include "transport/umov_nota_fiscal_compra_controle_entrega_opcao_filtro.h"
#include "transport/umov_nota_fiscal_compra_controle_entrega_programada.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/envio_email.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/row_source.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/botao_janela.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <set>
#include <unordered_map>

namespace zx::transporte {

namespace {

// Serves both as the window's object name and as its key in the screen registry.
const char* const kTela = "frmmov_nota_fiscal_compra_controle_entrega";
const char* const kTitulo = "Controle de Entregas";

// The position is the radio button's id, the value tipo() returns. kItensPorTipo, the kTipo
// constants and the plain 0, 1 and 3 in monta_filtro_tipo_entrega all rely on this order, so a
// type added or moved here has to be followed there. The text is also the filter line that goes to
// the report.
const std::array<const char*, 5> kTiposFiltro = {
    "NF-e recebida e não carregada", "NF-e recebida e não entregue (Carregadas)",
    "NF-e recebida e entrega programada", "NF-e recebida e entregue", "Entrega cancelada"};

// The occurrences of the status menu, item k at k - 1.
const std::array<const char*, 9> kOcorrencias = {
    "Entrega Programada", "Entregue",
    "Cliente Ausente",    "Endereço não Encontrado",
    "Avaria Mercadoria",  "Sem Telefone para Contato",
    "Quebra de Caminhão", "Cliente Solicitou Cancelamento",
    "Entrega Cancelada"};

// Which of the items 1, 2, 3 to 8 and 9 each filter type enables.
const std::array<const char*, 5> kItensPorTipo = {"NNNY", "YYYY", "NYYY", "YNYY", "YYYN"};

// The kTipo values are filter types counted from 0; kProgramada and kPrimeiraFalha are occurrences
// counted from 1, as in the menu. The two scales do not mix: scheduled deliveries are type 2 but
// occurrence 1.
constexpr int kTipoProgramada = 2;
constexpr int kTipoCancelada = 4;
constexpr int kProgramada = 1;
// Occurrences from this one up to 9, the cancellation included, are listed in the e-mail; 1 and 2
// are not.
constexpr int kPrimeiraFalha = 3;

// The shipper's NF-e with their recipient (its address and city) and the loading that holds
// them (one row per loading): the columns, then where they come from.
const char* const kConsultaBase =
    R"sql(SELECT N.NUMERO, N.NUMERO_NOTA_FISCAL, N.SERIE_NOTA_FISCAL, N.EMISSAO, N.RECEBIMENTO,
 N.FORNECEDOR, N.DESTINATARIO, N.TOTAL_NOTA, N.QUANTIDADE, N.PESO_LIQUIDO, N.PESO_BRUTO, N.IDENTIFICACAO_ARQUIVO_XML,
 N.CHAVE_ACESSO, N.STATUS, N.STATUS_ENTREGA, N.DATA_ENTREGA_PROGRAMADA, N.PERIODO_ENTREGA_PROGRAMADA,
 D.NOME AS NOME_DESTINATARIO, D.ENDERECO, D.NUMERO AS NUMERO_ENDERECO, D.BAIRRO, D.CEP, D.CIDADE, D.FONE_01,
 CI.NOME AS NOME_CIDADE, CI.ESTADO, C.NUMERO AS NUMERO_CARREGAMENTO, C.STATUS AS STATUS_CARREGAMENTO, C.TRANSPORTADORA,
 COALESCE(NULLIF(TRIM(T.FANTASIA), ''), T.NOME) AS FANTASIA_TRANSPORTADORA, CAST(NULL AS VARCHAR(25)) AS STATUS_CTE,
 CAST('' AS VARCHAR(1)) AS REGISTRO_SELECIONADO,
 CAST(N.STATUS_ENTREGA || ': ' || LPAD(EXTRACT(DAY FROM N.DATA_ENTREGA_PROGRAMADA), 2, '0') || '/' ||
   LPAD(EXTRACT(MONTH FROM N.DATA_ENTREGA_PROGRAMADA), 2, '0') || '/' || EXTRACT(YEAR FROM N.DATA_ENTREGA_PROGRAMADA) ||
   ' (' || N.PERIODO_ENTREGA_PROGRAMADA || ')' AS VARCHAR(60)) AS DATA_PERIODO_PROGRAMADO
)sql";
// Every invoice with a recipient, and the loading that holds it, if any.
const char* const kNotasCarregamento = R"sql(
 FROM MOV_NOTA_FISCAL_COMPRA N
 JOIN CAD_PESSOA D ON (D.CADASTRO = N.DESTINATARIO)
 LEFT OUTER JOIN MOV_IT_CONTROLE_CARREGAMENTO IC ON (IC.EMPRESA = N.EMPRESA AND IC.NUMERO_NOTA_COMPRA = N.NUMERO)
 LEFT OUTER JOIN MOV_CONTROLE_CARREGAMENTO C ON (C.EMPRESA = IC.EMPRESA AND C.NUMERO = IC.NUMERO))sql";
// The invoices of closed loadings, read from the loadings (far fewer than the invoices).
const char* const kCarregamentosFechados = R"sql(
 FROM MOV_CONTROLE_CARREGAMENTO C
 JOIN MOV_IT_CONTROLE_CARREGAMENTO IC ON (IC.EMPRESA = C.EMPRESA AND IC.NUMERO = C.NUMERO)
 JOIN MOV_NOTA_FISCAL_COMPRA N ON (N.EMPRESA = IC.EMPRESA AND N.NUMERO = IC.NUMERO_NOTA_COMPRA)
 JOIN CAD_PESSOA D ON (D.CADASTRO = N.DESTINATARIO))sql";
// Follows either of the two sources above, so both must define the aliases N, D and C. It ends
// inside the WHERE, which is why the conditions appended to it start with AND.
const char* const kCidadeTransportadora = R"sql(
 LEFT OUTER JOIN CAD_CIDADE CI ON (CI.CADASTRO = D.CIDADE)
 LEFT OUTER JOIN CAD_PESSOA T ON (T.CADASTRO = C.TRANSPORTADORA)
 WHERE N.EMPRESA = :EMPRESA)sql";

// The state of the CT-e still to send that carry each invoice: "CTE Gerada" before "CTE
// Pendente", as they sort. Read once per list: nothing indexes the invoice's key on the CT-e
// rows, so a join would read them again for every invoice.
const char* const kConsultaCte = R"sql(SELECT IT.ARQUIVO_XML_NFE, MIN(CT.STATUS)
 FROM MOV_CONHECIMENTO_TRANSPORTE CT
 JOIN MOV_IT_CONHECIMENTO_TRANSPORTE IT ON (IT.EMPRESA = CT.EMPRESA AND IT.SERIE = CT.SERIE AND IT.NUMERO = CT.NUMERO)
 WHERE CT.EMPRESA = :EMPRESA AND CT.STATUS IN ('CTE Pendente', 'CTE Gerada') AND IT.ARQUIVO_XML_NFE IS NOT NULL
 GROUP BY IT.ARQUIVO_XML_NFE)sql";

// The grid's columns; the last shows the selection.
struct ColunaEntrega {
    // Query column to show; ajusta_colunas_entrega also compares this name to decide what to hide.
    const char* campo;
    const char* titulo;
};
// The position here is the grid's column number: the constructor hands the columns to the model in
// this order and ajusta_colunas_entrega hides them by the same index.
const ColunaEntrega kColunas[] = {
    {"NUMERO_NOTA_FISCAL", "Número"},
    {"SERIE_NOTA_FISCAL", "Série"},
    {"EMISSAO", "Emissão"},
    {"DESTINATARIO", "Código"},
    {"NOME_DESTINATARIO", "Nome do Destinatário"},
    {"CEP", "CEP"},
    {"NOME_CIDADE", "Cidade"},
    {"ESTADO", "UF"},
    {"FONE_01", "Fone"},
    {"FANTASIA_TRANSPORTADORA", "Transportadora"},
    {"NUMERO_CARREGAMENTO", "Carreg."},
    {"STATUS_CTE", "Status CT-e"},
    {"STATUS_ENTREGA", "Status Entrega"},
    {"DATA_ENTREGA_PROGRAMADA", "Data Entrega Prog."},
    {"PERIODO_ENTREGA_PROGRAMADA", "Período"},
    {"REGISTRO_SELECIONADO", ""},
};

// The selection column shows a tick, not the stored "2".
class ModeloEntregas : public ui::ModeloGrade {
public:
    using ModeloGrade::ModeloGrade;
    // Replaces only the displayed text of the selection column; other roles and columns go to the
    // base model.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole &&
            colunas().at(static_cast<size_t>(index.column())).campo == "REGISTRO_SELECIONADO") {
            return valor(index.row(), "REGISTRO_SELECIONADO").asString() == QLatin1String("2")
                       ? QStringLiteral("✔")
                       : QString();
        }
        return ModeloGrade::data(index, role);
    }
};

// A selected invoice as the run records it.
struct NotaSelecionada {
    // Internal key of the invoice, stored in the occurrence row and used to drop repeats. The
    // number printed on the document is numero_nota, which serves only for texts.
    int numero = 0;
    QString numero_nota, serie, chave;
    // What the scheduling dialog is given about the invoice; it is used only for the "Entrega
    // Programada" occurrence.
    NotaEntregaProgramada dados;
};

// The window with its dataset. The actions work on the dataset's current row or walk all of it, so
// the cursor position is state shared by the grid, the marks and the report.
class Tfrmmov_nota_fiscal_compra_controle_entrega : public ui::Janela {
public:
    explicit Tfrmmov_nota_fiscal_compra_controle_entrega(QWidget* pai)
        : ui::Janela(pai), provider_(dm->Firebird, "TBNOTAS") {
        setObjectName(QString::fromLatin1(kTela));
        setWindowTitle(QString::fromUtf8(kTitulo));
        titulo_tela_atual = windowTitle();
        // The list is read only: occurrences are inserted apart, and nothing is applied.
        cds_.setProvider(&provider_);

        auto* layout = new QVBoxLayout(this);
        auto* tipos = new QGroupBox(QStringLiteral(" Tipo de Filtro "), this);
        tipos->setObjectName(QStringLiteral("rgtipo_filtro"));
        auto* linhaTipos = new QHBoxLayout(tipos);
        grupo_ = new QButtonGroup(this);
        for (size_t i = 0; i < kTiposFiltro.size(); ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(kTiposFiltro[i]), tipos);
            r->setObjectName(QStringLiteral("rbtipo_filtro_%1").arg(i));
            // The id is the index in kTiposFiltro, so checkedId() can index the tables directly.
            grupo_->addButton(r, static_cast<int>(i));
            linhaTipos->addWidget(r);
        }
        // idClicked answers a click, not setChecked(), so limpa() can clear the buttons without
        // starting a query. Clicking the type already chosen reads its list again.
        connect(grupo_, &QButtonGroup::idClicked, this,
                [this](int) { executa([this] { tipoEscolhido(); }); });
        layout->addWidget(tipos);

        cbselecionar_ = new QCheckBox(this);
        cbselecionar_->setObjectName(QStringLiteral("cbselecionar_todas"));
        // clicked, unlike toggled, stays silent when code changes the box. desmarcaCaixa() and the
        // undo in selecionaTodas() depend on that: otherwise they would ask the user for
        // confirmation again.
        connect(cbselecionar_, &QCheckBox::clicked, this,
                [this] { executa([this] { selecionaTodas(); }); });
        layout->addWidget(cbselecionar_);

        grade_ = new QTableView(this);
        grade_->setObjectName(QStringLiteral("dbnotas"));
        grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade_->setSelectionMode(QAbstractItemView::SingleSelection);
        grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade_->setTabKeyNavigation(false);
        grade_->setContextMenuPolicy(Qt::CustomContextMenu);
        layout->addWidget(grade_, 1);
        modelo_ = new ModeloEntregas(cds_, grade_);
        std::vector<ui::ColunaGrade> colunas;
        for (const ColunaEntrega& c : kColunas) {
            colunas.push_back({c.campo, QString::fromUtf8(c.titulo)});
        }
        modelo_->defineColunas(std::move(colunas));
        ui::ligaGrade(grade_, modelo_);
        // Only the row is passed on, so a click in any column toggles the selection.
        connect(grade_, &QTableView::clicked, this,
                [this](const QModelIndex& i) { executa([this, i] { clicaLinha(i.row()); }); });

        menu_ = new QMenu(this);
        menu_->setObjectName(QStringLiteral("pmstatus"));
        // Counted from 1 because k is the number shown in the menu, part of the action's name and
        // the argument of altera_status_entrega(); the action itself is stored at k - 1.
        for (size_t k = 1; k <= kOcorrencias.size(); ++k) {
            QAction* a = menu_->addAction(QString::number(k) + QStringLiteral(" - ") +
                                          QString::fromUtf8(kOcorrencias[k - 1]));
            a->setObjectName(QStringLiteral("mnistatus_%1").arg(k));
            connect(a, &QAction::triggered, this, [this, k] {
                executa([this, k] { altera_status_entrega(static_cast<int>(k)); });
            });
            itens_.push_back(a);
        }
        // For a scroll area such as the grid the position is relative to the viewport, so the
        // viewport does the mapping; mapping from the grid would shift the menu by the size of the
        // headers.
        connect(grade_, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { menu_->popup(grade_->viewport()->mapToGlobal(p)); });

        lbregistros_ = new QLabel(this);
        lbregistros_->setObjectName(QStringLiteral("lbregistros"));
        layout->addWidget(lbregistros_);

        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_janela(this, "btnfiltro", QStringLiteral("Filtro"),
                                       [this] { btnfiltroClick(); }));
        botoes->addWidget(botao_janela(this, "btnimprimir", QStringLiteral("Imprimir"),
                                       [this] { btnimprimirClick(); }));
        botoes->addWidget(
            botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { limpa(); }));
        botoes->addWidget(
            botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
        // setChecked() does not fire clicked, so the key calls selecionaTodas() itself. The box is
        // flipped first because that method takes its state as the one wanted.
        defineTecla(Qt::Key_F7, [this] {
            cbselecionar_->setChecked(!cbselecionar_->isChecked());
            selecionaTodas();
        });
        resize(1100, 600);
        // Has to stay at the end: the limpa() handed over uses the radio buttons, the grid, the
        // model, the menu items and the label, which must all exist by then.
        exige_privilegio_tela(dm->Firebird, *this, [this] { limpa(); });
    }

    // The grid is deleted by hand because the base class would delete its child widgets only after
    // the members, cds_ among them, are gone, leaving a grid over a dataset that no longer exists.
    ~Tfrmmov_nota_fiscal_compra_controle_entrega() override {
        hide();
        delete grade_;
        fechaLista();
    }

private:
    // -1 while no type is chosen, as after limpa(). Code that indexes a table with it must rule
    // that out first.
    int tipo() const { return grupo_->checkedId(); }

    // May be called on a closed list, since edits are looked for only in an open one. The marks of
    // marca() are posted as row edits, so they can stand as pending changes here; they are
    // dropped, not sent to the database.
    void fechaLista() {
        if (cds_.active()) {
            cds_.cancel();
            if (cds_.changeCount() > 0) {
                cds_.cancelUpdates();
            }
        }
        cds_.close();
    }

    // Box and caption go together: the caption says what the next F7 does, and a fresh list has
    // nothing selected.
    void desmarcaCaixa() {
        cbselecionar_->setChecked(false);
        cbselecionar_->setText(QStringLiteral("( F7 ) - Selecionar Todas as Notas Fiscais"));
    }

    // Empty list, no filter type.
    void limpa() {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for the loop. This comes first because the column and menu updates below read
        // tipo(), which must already be -1: that shows the status column, hides the schedule
        // columns and disables all the occurrences.
        grupo_->setExclusive(false);
        for (QAbstractButton* b : grupo_->buttons()) {
            b->setChecked(false);
        }
        grupo_->setExclusive(true);
        fechaLista();
        modelo_->recarrega();
        ui::FonteDados::avisaMudanca(cds_);
        desmarcaCaixa();
        filtro_ = {};
        lbregistros_->clear();
        ajusta_colunas_entrega();
        habilitaItens();
    }

    // Shows either the status or the scheduled date and period. In the scheduled list each row has
    // the status "Entrega Programada", so that column would tell nothing. With no type chosen the
    // status is shown.
    void ajusta_colunas_entrega() {
        const bool programada = tipo() == kTipoProgramada;
        for (size_t i = 0; i < std::size(kColunas); ++i) {
            const std::string campo = kColunas[i].campo;
            if (campo == "STATUS_ENTREGA") {
                grade_->setColumnHidden(static_cast<int>(i), programada);
            } else if (campo == "DATA_ENTREGA_PROGRAMADA" ||
                       campo == "PERIODO_ENTREGA_PROGRAMADA") {
                grade_->setColumnHidden(static_cast<int>(i), !programada);
            }
        }
    }

    // The occurrences the filter type allows, and none without the right to save.
    void habilitaItens() {
        const int t = tipo();
        for (size_t k = 1; k <= itens_.size(); ++k) {
            // Maps the nine items to the four letters of a kItensPorTipo entry: 1 to the first, 2
            // to the second, 3 to 8 to the third, 9 to the last. For type 2, "NYYY", item 1 is off
            // and item 5 reads the third letter, so it is on. t >= 0 is tested before the table is
            // indexed.
            const size_t coluna = k == 1 ? 0 : k == 2 ? 1 : k == 9 ? 3 : 2;
            itens_[k - 1]->setEnabled(t >= 0 && permite_gravar_tela &&
                                      kItensPorTipo[static_cast<size_t>(t)][coluna] == 'Y');
        }
    }

    // Starts filtro_ afresh with the conditions of the chosen type. A type must be chosen, since k
    // indexes kTiposFiltro: tipoEscolhido() runs from a click on one and btnfiltroClick() tests
    // for it.
    void monta_filtro_tipo_entrega() {
        const int k = tipo();
        filtro_ = {};
        // Cancelled deliveries are listed whether or not they were ever loaded.
        if (k != kTipoCancelada) {
            // Type 0 must also find invoices in no loading, where the outer join leaves C.STATUS
            // null. Without COALESCE the <> would give unknown for them and the rows would vanish.
            filtro_.condicoes += k == 0 ? " AND COALESCE(C.STATUS, '') <> 'Carregamento' "
                                        : " AND COALESCE(C.STATUS, '') = 'Carregamento' ";
        }
        filtro_.condicoes += k == kTipoCancelada
                                 ? " AND COALESCE(N.STATUS_ENTREGA, '') = 'Entrega Cancelada' "
                                 : " AND COALESCE(N.STATUS_ENTREGA, '') <> 'Entrega Cancelada' ";
        // Type 1 keeps what is loaded but still open: an invoice with no status yet and one whose
        // last status is a failed attempt such as "Cliente Ausente" both stay in this list.
        if (k == 1) {
            filtro_.condicoes +=
                " AND COALESCE(N.STATUS_ENTREGA, '') NOT IN ('Entregue','Entrega Programada') ";
        } else if (k == kTipoProgramada) {
            filtro_.condicoes += " AND COALESCE(N.STATUS_ENTREGA, '') = 'Entrega Programada' ";
        } else if (k == 3) {
            filtro_.condicoes += " AND N.STATUS_ENTREGA = 'Entregue' ";
        }
        filtro_.linha(
            QStringLiteral("Filtro ==>"), QStringLiteral(" "),
            QStringLiteral(" ") + QString::fromUtf8(kTiposFiltro[static_cast<size_t>(k)]));
    }

    // Reads the list for the current type and filtro_, which must have been built before.
    // Selection and cursor position are lost, so callers that need the selected invoices collect
    // them first.
    void filtra_notas_entrega() {
        const int k = tipo();
        if (k < 0) {
            return;
        }
        ajusta_colunas_entrega();
        // Types 1 to 3 demand C.STATUS = 'Carregamento', so starting from the loadings loses no
        // row. Types 0 and 4 also take invoices without a loading and need the outer join. This
        // test must stay in step with monta_filtro_tipo_entrega: a type that began to accept
        // unloaded invoices would silently miss them here.
        const bool fechado = k != 0 && k != kTipoCancelada;
        std::string sql = std::string(kConsultaBase) +
                          (fechado ? kCarregamentosFechados : kNotasCarregamento) +
                          kCidadeTransportadora + filtro_.condicoes + " ORDER BY " +
                          (k == kTipoProgramada ? " N.DATA_ENTREGA_PROGRAMADA, " : "") +
                          "  CI.ESTADO, CI.NOME, D.NOME, N.NUMERO_NOTA_FISCAL ";
        inicia_barra_progresso(0, QStringLiteral("buscando notas fiscais"));
        const FimBarraProgresso fim;
        fechaLista();
        desmarcaCaixa();
        provider_.setSql(sql);
        provider_.param("EMPRESA") = empresa_atual;
        for (const auto& [nome, valor] : filtro_.parametros) {
            provider_.param(nome) = valor;
        }
        cds_.open();
        // Needs the open list and leaves the cursor at its end, hence the first() after it. The
        // model reloads only then, with the CT-e states already in the rows.
        preencheStatusCte();
        cds_.first();
        modelo_->recarrega();
        ui::FonteDados::avisaMudanca(cds_);
        // Counts rows, not invoices: one held by two loadings counts twice.
        lbregistros_->setText(QString::number(cds_.recordCount()) +
                              QStringLiteral(" registros encontrados"));
        grade_->setFocus();
        habilitaItens();
    }

    // The CT-e keeps the key in groups of four; the purchase invoice names its file by it.
    static QString chaveSemFormato(const QString& texto) { return somente_numeros(texto).left(44); }

    // Reads the CT-e states into a map by bare key, then walks the list once and looks each
    // invoice up. Invoices without a match keep the null the query gave them.
    void preencheStatusCte() {
        std::unordered_map<QString, QString> status;
        db::Statement st(dm->Firebird, kConsultaCte);
        st.param("EMPRESA") = empresa_atual;
        st.execute();
        while (st.next()) {
            const QString s = st.field(1).asString();
            // GROUP BY takes the grouped and the plain form of a key as two values, so one key can
            // arrive twice. emplace() then keeps the first state and sets nova to false, and the
            // lesser text wins: with "CTE Pendente" held and "CTE Gerada" arriving, "CTE Gerada"
            // stays.
            if (auto [it, nova] = status.emplace(chaveSemFormato(st.field(0).asString()), s); !nova && s < it->second) {
                it->second = s;  // the same key stored both ways: "CTE Gerada" first, as the query orders
            }
        }
        st.close();
        if (status.empty()) {
            return;
        }
        // The grid reads the rows once, when they are all filled.
        ui::FonteDados::Pausa pausa(cds_);
        // Looked up once, outside the loop; the same field objects give the values of whichever
        // row is current.
        db::Field& identificacao = cds_.fieldByName("IDENTIFICACAO_ARQUIVO_XML");
        db::Field& cte = cds_.fieldByName("STATUS_CTE");
        for (cds_.first(); !cds_.eof(); cds_.next()) {
            const auto s = status.find(chaveSemFormato(identificacao.asString()));
            if (s != status.end()) {
                cds_.edit();
                cte.setValue(db::Value(s->second));
                cds_.post();
            }
        }
        // What was read, not a change of the user's.
        cds_.mergeChangeLog();
    }

    // Kept apart from filtra_notas_entrega() because the reads that follow a recording go without
    // this message; it answers only a type or filter the user has just asked for.
    void avisaVazia() {
        if (cds_.isEmpty()) {
            mostra_mensagem(QStringLiteral("Nenhum registro encontrado. Verifique..."));
        }
    }

    void tipoEscolhido() {
        monta_filtro_tipo_entrega();
        filtra_notas_entrega();
        avisaVazia();
    }

    // Rebuilds the type's conditions before the dialog adds its own, so those of an earlier filter
    // do not pile up.
    void btnfiltroClick() {
        if (tipo() < 0) {
            return;
        }
        monta_filtro_tipo_entrega();
        if (!mostra_filtro_controle_entrega(this, filtro_)) {
            return;
        }
        filtra_notas_entrega();
        avisaVazia();
    }

    // Marks the current row and leaves the cursor there. The mark is the text "2" or an empty
    // string, which selecionada() and the tick in ModeloEntregas::data() both compare.
    void marca(bool selecionada) {
        cds_.edit();
        cds_.fieldByName("REGISTRO_SELECIONADO")
            .setValue(selecionada ? db::Value(QStringLiteral("2")) : db::Value(QString()));
        cds_.post();
    }

    bool selecionada() {
        return cds_.fieldByName("REGISTRO_SELECIONADO").asString() == QLatin1String("2");
    }

    void clicaLinha(int linha) {
        // Single rows are toggled only in types 1 and 2. vaiPara() is tested last because it moves
        // the cursor, which should happen only when the row may be toggled.
        if (!cds_.active() || cds_.isEmpty() || (tipo() != 1 && tipo() != kTipoProgramada) ||
            !modelo_->vaiPara(linha)) {
            return;
        }
        marca(!selecionada());
        modelo_->recarrega();
    }

    // Expects the box to show the wanted state already, as it does after a click or F7. If the
    // user declines, the box goes back to what it was and the rows are left alone.
    void selecionaTodas() {
        const bool marcar = cbselecionar_->isChecked();
        if (!mostra_confirmacao(
                marcar
                    ? QStringLiteral("Desejas selecionar todos as Notas Fiscais?")
                    : QStringLiteral("Desejas desmarcar todos as Notas Fiscais selecionadas?"))) {
            cbselecionar_->setChecked(!marcar);
            return;
        }
        if (cds_.active() && !cds_.isEmpty()) {
            inicia_barra_progresso(0, QStringLiteral("Aguarde..."));
            {
                ui::FonteDados::Pausa pausa(cds_);
                // The walk ends past the last row, so the cursor is put back inside the pause,
                // before the grid follows the dataset again.
                const int atual = cds_.recNo();
                for (cds_.first(); !cds_.eof(); cds_.next()) {
                    marca(marcar);
                }
                cds_.setRecNo(atual);
            }
            finaliza_barra_progresso();
        }
        cbselecionar_->setText(
            marcar ? QStringLiteral("( F7 ) - Desmarcar Todas as Notas Fiscais Selecionadas")
                   : QStringLiteral("( F7 ) - Selecionar Todas as Notas Fiscais"));
    }

    // The selected invoices in list order, each once though several loadings hold it.
    std::vector<NotaSelecionada> selecionadas() {
        std::vector<NotaSelecionada> notas;
        std::set<int> vistas;
        ui::FonteDados::Pausa pausa(cds_);
        for (cds_.first(); !cds_.eof(); cds_.next()) {
            // Only selected rows enter vistas, as the first test stops the others. If invoice 10
            // stands in two rows and just the second is ticked, the first is skipped without being
            // remembered and the second is still taken.
            if (!selecionada() || !vistas.insert(cds_.fieldByName("NUMERO").asInteger()).second) {
                continue;
            }
            const auto texto = [this](const char* campo) {
                return cds_.fieldByName(campo).asString().trimmed();
            };
            NotaSelecionada n;
            n.numero = cds_.fieldByName("NUMERO").asInteger();
            n.numero_nota = texto("NUMERO_NOTA_FISCAL");
            n.serie = texto("SERIE_NOTA_FISCAL");
            n.chave = texto("CHAVE_ACESSO");
            n.dados.nota = n.numero_nota + QLatin1Char('/') + n.serie;
            n.dados.destinatario = texto("NOME_DESTINATARIO");
            // Empty parts keep their separators: without a district, the number is followed by ".
            // . " and then the city.
            n.dados.endereco = texto("ENDERECO") + QStringLiteral(", ") + texto("NUMERO_ENDERECO") +
                               QStringLiteral(". ") + texto("BAIRRO") + QStringLiteral(". ") +
                               texto("NOME_CIDADE") + QLatin1Char('-') + texto("ESTADO") +
                               QStringLiteral(". ") + texto("CEP");
            notas.push_back(std::move(n));
        }
        return notas;
    }

    // Records occurrence k, from 1 to 9, for the selected invoices: confirmation, password, one
    // insert per invoice, commit, then an e-mail for the failures. The list is read again after
    // success as well as after a database error, because collecting the invoices has left the
    // cursor at the end.
    void altera_status_entrega(int k) {
        if (!cds_.active() || cds_.isEmpty()) {
            return;
        }
        // The right to save is tested after this call, not taken from when the menu was opened; if
        // it is gone, the items are disabled as well.
        restaura_tela(dm->Firebird, *this);
        if (!permite_gravar_tela) {
            habilitaItens();
            return;
        }
        // The current row always joins the run, so an occurrence can be recorded without ticking
        // anything. The mark stays if the user then declines or the password fails, and the model
        // reloads on those ways out to show it.
        marca(true);
        const QString ocorrencia = QString::fromUtf8(kOcorrencias[static_cast<size_t>(k - 1)]);
        if (!mostra_confirmacao(
                QStringLiteral(
                    "Deseja realmente definir o status das notas fiscais selecionadas para \"") +
                ocorrencia + QStringLiteral("\"?"))) {
            modelo_->recarrega();
            return;
        }
        if (!verifica_senha_prevencao(false)) {
            modelo_->recarrega();
            return;
        }
        inicia_barra_progresso(0, QStringLiteral("Atualizando Status de Entrega"));
        const FimBarraProgresso fim;
        QStringList falhas;
        // The whole run is one transaction: a refusal leaves no occurrence of it, and the mail
        // tells only what was stored.
        db::Transaction tx(dm->Firebird);
        try {
            tx.start();
            db::Statement st(
                dm->Firebird,
                R"sql(INSERT INTO MOV_IT_NOTA_COMPRA_ENTREGA (EMPRESA, NUMERO, NUMERO_NOTA_COMPRA,
 DATA_HORA, OCORRENCIA_TRANSPORTE, USUARIO_SISTEMA, DATA_ENTREGA_PROGRAMADA, PERIODO_ENTREGA_PROGRAMADA)
 VALUES (:EMPRESA, GEN_ID(MOV_IT_NOTA_COMPRA_ENTREGA_001, 1), :NUMERO_NOTA_COMPRA, CURRENT_TIMESTAMP, :OCORRENCIA,
 :USUARIO, :DATA_PROGRAMADA, :PERIODO_PROGRAMADO))sql",
                &tx);
            // The invoices are copied out before the first insert, so the dialogs opened in the
            // loop do not depend on the dataset's cursor.
            for (const NotaSelecionada& n : selecionadas()) {
                std::optional<EntregaProgramada> programada;
                // Each invoice gets its own date and period. Leaving the dialog skips that invoice
                // alone; the others go on.
                if (k == kProgramada) {
                    programada = pede_entrega_programada(this, n.dados);
                    if (!programada) {
                        continue;
                    }
                }
                st.param("EMPRESA") = empresa_atual;
                st.param("NUMERO_NOTA_COMPRA") = n.numero;
                st.param("OCORRENCIA") = ocorrencia;
                st.param("USUARIO") = usuario_logado;
                // The other occurrences store null in both schedule columns. The statement is
                // reused, so these must be set on each turn or the values of the previous invoice
                // would remain.
                st.param("DATA_PROGRAMADA") =
                    programada ? db::Value(programada->data) : db::Value();
                st.param("PERIODO_PROGRAMADO") =
                    programada ? db::Value(programada->periodo) : db::Value();
                st.execute();
                // Added after the insert, as a line of access key, then number and series in
                // brackets. Occurrence 4 adds one line per invoice, occurrence 2 none.
                if (k >= kPrimeiraFalha) {
                    falhas << n.chave + QStringLiteral(" (") + n.numero_nota + QLatin1Char('/') +
                                  n.serie + QLatin1Char(')');
                }
            }
            st.close();
            tx.commit();
        } catch (const db::Error& e) {
            // start() itself may be what failed, in which case there is nothing to roll back.
            if (tx.active()) {
                tx.rollback();
            }
            mostra_erro(e);
            filtra_notas_entrega();
            return;
        }
        const QString para =
            dm->qryempresa.fieldByName("EMAIL_CONTROLE_ENTREGA").asString().trimmed();
        // With no address set for the company the occurrences are still stored and just no e-mail
        // goes out.
        if (!falhas.isEmpty() && !para.isEmpty()) {
            avanca_barra_progresso(0, QStringLiteral("Enviando e-mail"));
            // The occurrences are stored: the list shows them even when the mail gives up.
            try {
                envia_email(dm->Firebird,
                            QStringLiteral("Controle de Entregas Não Efetuadas: ") + ocorrencia,
                            dm->qryempresa.fieldByName("NOME").asString() +
                                QStringLiteral("\r\n\r\nSegue a lista de notas fiscais:\r\n") +
                                falhas.join(QStringLiteral("\r\n")),
                            QStringLiteral("Normal"), QStringLiteral("Controle Entrega"), {para},
                            {QString()});
            } catch (...) {
                // The failure is passed on only after the list is up to date.
                filtra_notas_entrega();
                throw;
            }
        }
        filtra_notas_entrega();
    }

    void btnimprimirClick() {
        if (!cds_.active() || cds_.isEmpty()) {
            mostra_mensagem(QStringLiteral(
                "Não existem dados a serem exibidos no relatório. Verifique a sua seleção..."));
            return;
        }
        // This global carries the dialog's answer. It is zeroed before the dialog opens, so a 0
        // afterwards means no destination was chosen and nothing is printed.
        contador_linhas_impressao = 0;
        mostra_destino(this, [](TfrmDestino& d) {
            d.cbdos->setChecked(false);
            d.cbdos->setEnabled(false);
        });
        restaura_tela(dm->Firebird, *this);
        const int destino = contador_linhas_impressao;
        if (destino == 0) {
            return;
        }
        // Title and filter lines reach the report through globals, so they are set before the page
        // is built.
        titulo_relatorio = QString::fromUtf8(kTitulo);
        rotulos_filtro_relatorio = filtro_.rotulos;
        complemento_filtro_relatorio = filtro_.complementos;
        valores_filtro_relatorio = filtro_.valores;
        // The status column changes its source with the type: the scheduled list prints
        // DATA_PERIODO_PROGRAMADO, which the query composes from status, date and period, with day
        // 5 and month 3 padded to 05/03. The other types print the plain status.
        const std::vector<forms::ColunaRelatorio> colunas = {
            {QStringLiteral("Destinatário"), "DESTINATARIO", 65, report::Align::Right},
            {QStringLiteral("Nome do Destinatário"), "NOME_DESTINATARIO", 220},
            {QStringLiteral("CEP"), "CEP", 70},
            {QStringLiteral("Serie"), "SERIE_NOTA_FISCAL", 40},
            {QStringLiteral("Número"), "NUMERO_NOTA_FISCAL", 60, report::Align::Right},
            {QStringLiteral("Emissão"), "EMISSAO", 65},
            {QStringLiteral("Cidade"), "NOME_CIDADE", 150},
            {QStringLiteral("Status Entrega"),
             tipo() == kTipoProgramada ? "DATA_PERIODO_PROGRAMADO" : "STATUS_ENTREGA", 200},
            {QStringLiteral("UF"), "ESTADO", 30},
            {QStringLiteral("Fone"), "FONE_01", 90},
        };
        auto pagina =
            forms::pagina_padrao(colunas, true, papel_relatorio_tipo, QStringLiteral("Registros"));
        // The page keeps only a bare pointer to this source, so it has to live until the report
        // has been issued.
        auto linhas = forms::linhas_relatorio(cds_);
        pagina->source = linhas.get();
        // The grid lets go of the rows while the report walks them.
        grade_->setModel(nullptr);
        // Gives the grid its model back on every way out, an exception from the report included.
        struct Religa {
            QTableView* g;
            ui::ModeloGrade* m;
            ~Religa() { ui::ligaGrade(g, m); }
        } religa{grade_, modelo_};
        forms::emite_relatorio(report::Job{{pagina.get()}, {}}, destino, titulo_relatorio, this);
        ajusta_colunas_entrega();
    }

    // Declared before cds_, which holds a pointer to it: members are destroyed in reverse order,
    // so the dataset goes first while its provider still exists.
    db::Provider provider_;
    db::ClientDataSet cds_;
    // The widget pointers from here on do not own; their Qt parents delete them, except grade_,
    // which the destructor deletes earlier.
    QButtonGroup* grupo_ = nullptr;
    QCheckBox* cbselecionar_ = nullptr;
    QTableView* grade_ = nullptr;
    ModeloEntregas* modelo_ = nullptr;
    QMenu* menu_ = nullptr;
    // Menu actions in the order of kOcorrencias, occurrence k at k - 1.
    std::vector<QAction*> itens_;
    QLabel* lbregistros_ = nullptr;
    // Conditions and parameters of the list together with the labels and values describing them;
    // it is kept after the read because the report prints those texts.
    FiltroEntrega filtro_;
};

}  // namespace

// Stores only a factory under the window's name: no control is built and no query runs until the
// registry calls it.
void registra_tela_controle_entrega() {
    registerScreen(QString::fromLatin1(kTela), QString::fromUtf8(kTitulo), [](QWidget* pai) {
        return std::make_unique<Tfrmmov_nota_fiscal_compra_controle_entrega>(pai);
    });
}

}  // namespace zx::transporte
