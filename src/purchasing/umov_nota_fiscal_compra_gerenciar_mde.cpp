// The recipient manifestation window: the register of the NF-e addressed to the company, listed
// by manifestation situation, with the events, the full XML, the DANFE, the purchase entry and
// the CSV of manifestation codes.

#include "purchasing/umov_nota_fiscal_compra_gerenciar_mde.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/config/distribuicao_dfe.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "sales/botao_janela.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace zx {
namespace gerenciar_mde {
namespace {

const QString kTitulo = QStringLiteral("Gerenciamento da Manifestação do Destinatário da NFe (MD-e)");
// One key with three uses: the window's object name, the screen registration, and the privilege
// lookups, both on showing and after the purchase window closes. A change here must also reach
// wherever those privileges are stored.
const QString kTela = QStringLiteral("frmmov_nota_fiscal_compra_gerenciar_mde");
const QString kTelaCompra = QStringLiteral("frmmov_nota_fiscal_compra");

// The values double as positions in kFiltros and as button ids in grupo_, so both orders must stay
// the same. Pendentes to Desconhecidas must also stay contiguous, because localiza_registro_chave
// loops over that range to turn a situation into its filter.
enum Filtro { Pendentes, Ciencia, Confirmadas, NaoRealizadas, Desconhecidas, Excluidos, Eventos, Todas };

struct OpcaoFiltro {
    const char* nome;
    const char* legenda;
    const char* situacao;  // the SITUACAO listed; empty: any
    int tecla;
};
// The situation texts are bound in the query and compared with the stored SITUACAO, accents
// included, so a change of spelling here would empty that filter's list. The source is UTF-8 and
// is read back with fromUtf8.
const std::array<OpcaoFiltro, 8> kFiltros{{
    {"rbpendentes", "( F5 ) Filtrar as Manifestações Pendentes", "Pendente", Qt::Key_F5},
    {"rbciencia_emissao", "( F6 ) Filtrar as Manifestações Ciência da Emissão", "Ciência da Emissão", Qt::Key_F6},
    {"rbconfirmadas", "( F7 ) Filtrar as Manifestações Confirmadas", "Confirmada", Qt::Key_F7},
    {"rbnao_realizadas", "( F8 ) Filtrar as Manifestações Não Realizadas", "Não Realizada", Qt::Key_F8},
    {"rbdesconhecidas", "( F9 ) Filtrar as Manifestações Desconhecidas", "Desconhecida", Qt::Key_F9},
    {"rbexcluidos", "( F10 ) Filtrar Registros Excluídos", "", Qt::Key_F10},
    {"rbeventos", "( F11 ) Filtrar Eventos", "", Qt::Key_F11},
    {"rbtodas", "( F12 ) Filtrar Todas as Manifestações", "", Qt::Key_F12},
}};

struct Coluna {
    const char* campo;
    const char* titulo;
    int largura_evento;  // width under "Eventos" for the event columns; 0 for the others
};
// The position in this table is the grid's column number: criaGrade adds the columns in this
// order, habilita_controles_filtro hides them by index and tituloClick turns the clicked section
// back into a field. New columns may go anywhere as long as all three keep reading this table.
const std::array<Coluna, 16> kColunas{{
    {"EVENTO", "Evento", 40},
    {"EVENTO_SEQUENCIA", "Seq.", 30},
    {"EVENTO_DESCRICAO", "Tipo de Evento", 100},
    {"EVENTO_JUSTIFICATIVA", "Justificativa", 150},
    {"EVENTO_CORRECAO", "Correção (CC-e)", 200},
    {"NUMERO_NOTA_FISCAL", "Número", 0},
    {"SERIE_NOTA_FISCAL", "Série", 0},
    {"EMISSAO", "Emissão", 0},
    {"NOME_DESTINATARIO", "Razão Social / Nome do Fornecedor", 0},
    {"CNPJ_CPF", "CNPJ/CPF", 0},
    {"TOTAL", "Total", 0},
    {"TIPO_XML", "Tipo XML", 0},
    {"DATA_MANIFESTACAO", "Data Manif.", 0},
    {"SITUACAO", "Sit. Manifestação", 0},
    {"STATUS", "Sit. NF-e", 0},
    {"AUTORIZACAO", "Autorização", 0},
}};

// An order of the list: the title's field that asks for it, the index name, its key fields, and
// those of them that run descending.
struct Indice {
    const char* campo;
    const char* nome;
    const char* campos;
    const char* descendentes;
};
// The entries with no title field are the two issue date orders, which tituloClick handles before
// it searches this table. For instance, a click on TOTAL finds IDXTOTAL and sorts in memory, while
// EMISSAO runs the query again.
const std::array<Indice, 7> kIndices{{
    {"SERIE_NOTA_FISCAL", "IDXSERIE_NOTA_FISCAL", "SERIE_NOTA_FISCAL;NUMERO_NOTA_FISCAL", ""},
    {"NUMERO_NOTA_FISCAL", "IDXNUMERO_NOTA_FISCAL", "NUMERO_NOTA_FISCAL;SERIE_NOTA_FISCAL", ""},
    {"", "IDXEMISSAO", "EMISSAO;SERIE_NOTA_FISCAL;NUMERO_NOTA_FISCAL", ""},
    {"NOME_DESTINATARIO", "IDXNOME_CLIENTE", "NOME_DESTINATARIO", ""},
    {"TOTAL", "IDXTOTAL", "TOTAL", ""},
    {"DATA_MANIFESTACAO", "IDXDATA_MANIFESTACAO", "DATA_MANIFESTACAO", ""},
    {"", "IDXEMISSAO_DESC", "EMISSAO;SERIE_NOTA_FISCAL;NUMERO_NOTA_FISCAL", "EMISSAO"},
}};

// Ends inside the WHERE clause on purpose: filtra_registros appends its conditions, each opening
// with " AND", and then the ORDER BY. Any clause added after the company's condition here would
// break that.
constexpr const char* kSelecao = R"sql(SELECT N.EMPRESA, N.NUMERO, N.NSU, N.CNPJ_CPF, N.CHAVE_ACESSO, N.NOME_DESTINATARIO, N.EMISSAO,
 N.DATA_MANIFESTACAO, N.TOTAL, N.STATUS, N.SITUACAO, N.PROTOCOLO_ENVIO, N.NUMERO_LOTE, N.NUMERO_NOTA_FISCAL,
 N.SERIE_NOTA_FISCAL, N.EXCLUIDA, N.DUPLICADA, N.TIPO_XML, N.TIPO_NOTA_FISCAL, N.SITUACAO_NOTA_FISCAL, N.AUTORIZACAO,
 N.IE, N.ARQUIVO_XML, N.EVENTO, N.EVENTO_SEQUENCIA, N.EVENTO_DESCRICAO, N.EVENTO_CHAVE_ACESSO, N.EVENTO_JUSTIFICATIVA,
 N.EVENTO_CORRECAO FROM MOV_REGISTRO_NF_DESTINADA N WHERE N.EMPRESA = :EMPRESA)sql";

// Finds the purchase by access key, not by number, so it needs no link stored in the register. The
// join is outer, so a purchase whose supplier is not found still appears; its FORNECEDOR is then
// null, because concatenating a null name gives null.
constexpr const char* kCompra = R"sql(SELECT C.EMPRESA, C.NUMERO, C.NUMERO_NOTA_FISCAL, C.SERIE_NOTA_FISCAL, C.NUMERO_NOTA_FISCAL || '/' || C.SERIE_NOTA_FISCAL AS NUMERO_SERIE_NOTA_FISCAL, C.SITUACAO_DOCUMENTO_FISCAL, C.STATUS, C.CHAVE_ACESSO, C.FORNECEDOR || ' - ' || F.NOME AS FORNECEDOR, C.TOTAL_NOTA FROM MOV_NOTA_FISCAL_COMPRA C LEFT OUTER JOIN CAD_PESSOA F ON F.CADASTRO = C.FORNECEDOR WHERE C.EMPRESA = :EMPRESA AND C.CHAVE_ACESSO = :CHAVE_ACESSO)sql";

bool somente_digitos(const QString& s) {
    // Digits are the only characters that survive the extraction, so equality means there was
    // nothing else. Empty text passes as well, which is why the callers test for emptiness or
    // length first.
    return extrai_somente_numeros(s) == s;
}

// Access keys name files: only their 44 digits may reach a path.
bool chave_arquivo_valida(const QString& chave) {
    return chave.size() == 44 && somente_digitos(chave);
}

// The grid's model: titles white, the one of the order in force blue.
class ModeloRegistros : public ui::ModeloGrade {
public:
    using ui::ModeloGrade::ModeloGrade;
    // Section number of the title painted blue. Whoever changes it must emit headerDataChanged, as
    // tituloClick does, or the header keeps its old colours until the next repaint.
    int azul = 0;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        if (o == Qt::Horizontal && papel == Qt::ForegroundRole) {
            return QColor(secao == azul ? Qt::blue : Qt::white);
        }
        return ui::ModeloGrade::headerData(secao, o, papel);
    }
};

// The window works on two data sets: cds_ holds the listed documents, and cdscompra_ the purchase
// that matches the current row. Each change of filter, search or issue date order goes through
// filtra_registros, and each scroll through abreCompra. Search text, extra filter, document number
// and window title travel to and from other windows in shared variables, so they are set just
// before a child opens and put right after it closes.
class Tfrmmov_nota_fiscal_compra_gerenciar_mde : public ui::Janela {
public:
    // Clears the shared variables that an earlier window may have left filled, since
    // filtra_registros would read them as a search or an extra filter. No list is opened here: the
    // first query comes from FormShow, which is handed over together with the privilege check.
    explicit Tfrmmov_nota_fiscal_compra_gerenciar_mde(QWidget* pai)
        : ui::Janela(pai), provider_(dm->Firebird, "MOV_REGISTRO_NF_DESTINADA"), compra_(dm->Firebird, "MOV_NOTA_FISCAL_COMPRA") {
        setObjectName(kTela);
        setWindowTitle(kTitulo);
        titulo_tela_atual = windowTitle();
        texto_retorno.clear();
        numero_documento = 0;
        filtro_relatorio.clear();
        parametros_filtro_mde.clear();

        // Updates locate the row by its key fields alone, which are the ones flagged in afterOpen
        // below. Without those flags the save of EXCLUIDA would have no key to find its row by.
        provider_.setUpdateMode(db::Provider::UpdateMode::WhereKeyOnly);
        // Other workstations download the listed documents' full XML meanwhile.
        provider_.setReadOptions(db::TransactionOptions::readOnlySnapshot());
        cds_.setProvider(&provider_);
        cds_.afterOpen = [](db::ClientDataSet& ds) {
            for (const char* f : {"EMPRESA", "NUMERO"}) {
                if (db::Field* c = ds.findField(f)) {
                    c->setProviderFlags(c->providerFlags() | db::pfInKey);
                }
            }
        };
        // Reaching the last fetched row brings the next packet, except while the list is rebuilt.
        cds_.afterScroll = [this](db::ClientDataSet& ds) {
            abreCompra();
            // Row 12 of 30 fetched returns here; row 30 of 30 goes on to ask for the next packet.
            // The flag consulta_em_andamento matters because opening and repositioning the list
            // also scroll it, and would otherwise pull in packets in the middle of a rebuild.
            if (consulta_em_andamento || !ds.active() || ds.isEmpty() || ds.recNo() < ds.recordCount()) {
                return;
            }
            // The record number starts at 1 and the grid's row at 0, hence the minus one below:
            // after a packet arrives at record 30, the reloaded model is put back on row 29 so
            // that the user does not lose the place.
            const int atual = ds.recNo();
            if (ds.getNextPacket() > 0) {
                ui::FonteDados::avisaMudanca(ds);
                modelo_->recarrega();
                modelo_->vaiPara(atual - 1);
            }
        };
        // Packets come through afterScroll or an explicit fetchAll, so code that needs the whole
        // list, such as localizaNumero or the CSV, has to call fetchAll itself.
        cds_.setFetchOnDemand(false);
        compra_.setSql(kCompra);
        compra_.setUpdateMode(db::Provider::UpdateMode::WhereKeyOnly);
        cdscompra_.setProvider(&compra_);

        montaLayout();
        verificaAoMostrar([this] { return verifica_privilegio_tela(dm->Firebird, kTela, windowTitle()); },
                          [this] { FormShow(); });
    }

    ~Tfrmmov_nota_fiscal_compra_gerenciar_mde() override {
        hide();
        // An exception that leaves a destructor ends the program, so the discard of pending edits,
        // which touches the data set and the history, runs inside limpa_sem_falha.
        limpa_sem_falha([this] { descartaPendentes(); });
        // Must come before the data sets close. The grid is a child widget, which Qt would delete
        // only in the base destructor, after the members are destroyed; until then the view and
        // its model would refer to a cds_ that no longer exists.
        delete grade_;
        cds_.close();
        cdscompra_.close();
        filtro_relatorio.clear();
        parametros_filtro_mde.clear();
    }

protected:
    // Only plain ASCII letters and digits begin a search; Shift is accepted, while Ctrl and Alt
    // combinations, accented letters and function keys continue to the base filter. The character
    // is copied into the lambda, and returning true keeps the focused widget from also handling
    // the key.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            auto* w = qobject_cast<QWidget*>(alvo);
            // A letter or digit typed anywhere starts the quick search.
            if (w && w->window() == this && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0 &&
                k->text().size() == 1 && k->text()[0].unicode() < 128 && k->text()[0].isLetterOrNumber()) {
                const QString c = k->text();
                executa([this, c] { pesquisaRapida(c); });
                return true;
            }
            // Ctrl+Delete on the grid is swallowed, so that it never reaches the table view as a
            // row deletion.
            if (alvo == grade_ && k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
                return true;
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    // ---- frame

    void montaLayout() {
        auto* layout = new QVBoxLayout(this);
        grade_ = new QTableView(this);
        grade_->setObjectName(QStringLiteral("dbnota_fiscal_compra"));
        grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade_->setSelectionMode(QAbstractItemView::SingleSelection);
        // The grid itself writes nothing. The one field this window changes is EXCLUIDA, and that
        // happens in exclui after a confirmation.
        grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade_->setTabKeyNavigation(false);
        grade_->setToolTip(QStringLiteral("Duplo clique para gerar a nota fiscal de compra"));
        // With this policy Qt emits customContextMenuRequested, on which the popup depends; under
        // the default policy that signal is not sent. The position arrives in the viewport's
        // coordinates and is mapped to the screen from there.
        grade_->setContextMenuPolicy(Qt::CustomContextMenu);
        grade_->horizontalHeader()->setSectionsClickable(true);
        grade_->installEventFilter(this);
        layout->addWidget(grade_);
        connect(grade_, &QTableView::doubleClicked, this, [this] { executa([this] { dbnota_fiscal_compraDblClick(); }); });
        connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { executa([this, coluna] { tituloClick(coluna); }); });
        popup_ = new QMenu(this);
        excluir_ = popup_->addAction(QStringLiteral("Excluir (retirar da lista)"));
        excluir_->setObjectName(QStringLiteral("mniexcluir"));
        recuperar_ = popup_->addAction(QStringLiteral("Recuperar (retirar das excluidas)"));
        recuperar_->setObjectName(QStringLiteral("mnirecuperar"));
        connect(excluir_, &QAction::triggered, this, [this] { executa([this] { exclui(true); }); });
        connect(recuperar_, &QAction::triggered, this, [this] { executa([this] { exclui(false); }); });
        connect(grade_, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { popup_->popup(grade_->viewport()->mapToGlobal(p)); });

        auto* outras = new QGroupBox(QStringLiteral(" Outras informações:  "), this);
        auto* lo = new QGridLayout(outras);
        lo->addWidget(new QLabel(QStringLiteral("Chave de acesso..:"), outras), 0, 0);
        chave_ = rotulo(outras, "lblchave_acesso");
        chave_->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* copiar = new QAction(QStringLiteral("Copiar chave de acesso"), chave_);
        copiar->setObjectName(QStringLiteral("mnicopiar_chave_acesso"));
        chave_->addAction(copiar);
        // Copies what the label shows, which abreCompra rewrites as the cursor moves, so the
        // copied key belongs to the row current at that moment.
        connect(copiar, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(chave_->text()); });
        lo->addWidget(chave_, 0, 1);
        lo->addWidget(new QLabel(QStringLiteral("NSU............................:"), outras), 1, 0);
        nsu_ = rotulo(outras, "lblnsu");
        lo->addWidget(nsu_, 1, 1);
        auto* compra = new QGroupBox(QStringLiteral(" Nota fiscal de compra:  "), this);
        auto* lc = new QGridLayout(compra);
        lc->addWidget(new QLabel(QStringLiteral("Núm. compra..:"), compra), 0, 0);
        // A flat button styled as a link, showing the number of the purchase already entered. Auto
        // default is turned off because Enter in a dialog could otherwise press it and open the
        // purchase.
        numero_compra_ = new QPushButton(compra);
        numero_compra_->setObjectName(QStringLiteral("lblnumero_compra"));
        numero_compra_->setFlat(true);
        numero_compra_->setAutoDefault(false);
        numero_compra_->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline; text-align: left"));
        numero_compra_->setToolTip(
            QStringLiteral("Número da compra. Clique para abrir a tela de lançamento da nota fiscal de compra."));
        connect(numero_compra_, &QPushButton::clicked, this, [this] { executa([this] { abreCompraLancada(); }); });
        lc->addWidget(numero_compra_, 0, 1);
        lc->addWidget(new QLabel(QStringLiteral("Status..............:"), compra), 0, 2);
        status_compra_ = rotulo(compra, "lblstatus_compra");
        lc->addWidget(status_compra_, 0, 3);
        lc->addWidget(new QLabel(QStringLiteral("Núm./Série......:"), compra), 1, 0);
        serie_compra_ = rotulo(compra, "lblnumero_serie_compra");
        lc->addWidget(serie_compra_, 1, 1);
        lc->addWidget(new QLabel(QStringLiteral("Fornecedor...:"), compra), 1, 2);
        fornecedor_compra_ = rotulo(compra, "lblfornecedor_compra");
        lc->addWidget(fornecedor_compra_, 1, 3);
        auto* info = new QHBoxLayout;
        info->addWidget(outras);
        info->addWidget(compra);
        layout->addLayout(info);

        auto* radios = new QGridLayout;
        grupo_ = new QButtonGroup(this);
        // The loop index becomes the button id, so checkedId gives the Filtro value directly. The
        // options fill rows of four: Excluidos, number 5, lands on row 1, column 1. The index is
        // captured by value because the key handlers outlive the loop.
        for (std::size_t i = 0; i < kFiltros.size(); ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(kFiltros[i].legenda), this);
            r->setObjectName(QString::fromLatin1(kFiltros[i].nome));
            grupo_->addButton(r, static_cast<int>(i));
            radios->addWidget(r, static_cast<int>(i) / 4, static_cast<int>(i) % 4);
            defineTecla(kFiltros[i].tecla, [this, i] { selecionaFiltro(static_cast<int>(i)); });
        }
        // idClicked comes from the user's click and not from setChecked, so selecionaFiltro can
        // check the button again without calling itself in a loop.
        connect(grupo_, &QButtonGroup::idClicked, this, [this](int i) { executa([this, i] { selecionaFiltro(i); }); });
        layout->addLayout(radios);

        auto* botoes = new QHBoxLayout;
        using J = Tfrmmov_nota_fiscal_compra_gerenciar_mde;
        // Takes a member function with no arguments and no result, so a new button needs a handler
        // of that shape. This local name hides the member botao, which later looks buttons up by
        // these same object names.
        const auto botao = [&](const char* nome, const QString& legenda, void (J::*acao)()) {
            botoes->addWidget(botao_janela(this, nome, legenda, [this, acao] { (this->*acao)(); }));
        };
        botao("btnconsultar", QStringLiteral("Consultar"), &J::btnconsultarClick);
        botao("btnconsultar_opcoes", QStringLiteral("Consultar (Opções)"), &J::btnconsultar_opcoesClick);
        botao("btnregistrar", QStringLiteral("Registrar"), &J::btnregistrarClick);
        botao("btnvisualizar_pdf", QStringLiteral("Visualizar PDF"), &J::btnvisualizar_pdfClick);
        botao("btnvisualizar_xml", QStringLiteral("Visualizar XML"), &J::btnvisualizar_xmlClick);
        botao("btngerar_arquivo", QStringLiteral("Gerar Arquivo"), &J::btngerar_arquivoClick);
        botao("btnfiltro", QStringLiteral("Filtro"), &J::btnfiltroClick);
        botao("btnsair", QStringLiteral("Sair"), &J::btnsairClick);
        layout->addLayout(botoes);
    }

    static QLabel* rotulo(QWidget* pai, const char* nome) {
        auto* l = new QLabel(pai);
        l->setObjectName(QString::fromLatin1(nome));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    }

    void FormShow() {
        carrega_dados_sessao();
        selecionaFiltro(Pendentes);
    }

    // Returns null for an unknown name, and the callers use the result unchecked, so renaming a
    // button in montaLayout means renaming it in habilita_controles_filtro and in the handlers
    // too.
    QPushButton* botao(const char* nome) const { return findChild<QPushButton*>(QString::fromLatin1(nome)); }

    // ---- the list

    void selecionaFiltro(int i) {
        // The button is checked first because filtra_registros takes the filter from the group and
        // not from an argument. Shortcut keys and code that changes filter come through here,
        // which keeps the radio buttons in step with the list.
        grupo_->button(i)->setChecked(true);
        filtra_registros();
    }

    // The group answers -1 while no button is checked, and filtra_registros uses the value as an
    // index into kFiltros. A selecionaFiltro must therefore have run first, as FormShow does.
    int filtro() const { return grupo_->checkedId(); }

    void habilita_controles_filtro() {
        const int f = filtro();
        // Events go to the authority under the company's certificate, and the exclusions are
        // written: a user who may only consult lists and views.
        botao("btnregistrar")->setEnabled(permite_gravar_tela && f != Excluidos && f != Eventos);
        // Rows can be moved out only from the pending list and brought back only from the excluded
        // one, so each menu entry has a single filter where it works. exclui tests the same action
        // state again before it writes.
        excluir_->setEnabled(permite_gravar_tela && f == Pendentes);
        recuperar_->setEnabled(permite_gravar_tela && f == Excluidos);
        botao("btnvisualizar_pdf")->setEnabled(f != Eventos);
        // Under Pendentes, for example, the five event columns, DATA_MANIFESTACAO and SITUACAO are
        // hidden, leaving nine. SITUACAO shows where rows of several situations mix, and the
        // manifestation date is left out while there is no manifestation to date.
        for (std::size_t c = 0; c < kColunas.size(); ++c) {
            const std::string campo = kColunas[c].campo;
            bool visivel = true;
            if (kColunas[c].largura_evento > 0) {
                visivel = f == Eventos;
            } else if (campo == "TIPO_XML" || campo == "AUTORIZACAO") {
                visivel = f != Eventos;
            } else if (campo == "DATA_MANIFESTACAO") {
                visivel = f != Pendentes && f != Eventos;
            } else if (campo == "SITUACAO") {
                visivel = f == Excluidos || f == Todas;
            }
            grade_->setColumnHidden(static_cast<int>(c), !visivel);
            if (visivel && kColunas[c].largura_evento > 0) {
                grade_->setColumnWidth(static_cast<int>(c), kColunas[c].largura_evento);
            }
        }
    }

    // Two steps, because they cover different things: cancel drops a row still being edited, and
    // cancelUpdates drops changes already posted but not saved. The pending history goes too, even
    // when the list is closed, so that it cannot be written with a later save.
    void descartaPendentes() {
        if (cds_.active()) {
            cds_.cancel();
            if (cds_.changeCount() > 0) {
                cds_.cancelUpdates();
            }
        }
        descarta_historico_pendente();
    }

    // Builds the query from the filter, the quick search, the extra filter and the order, opens
    // its first packet and then brings grid and purchase panel up to date. The search text serves
    // for one listing, as it is cleared on the way out; filtro_relatorio stays in force for the
    // following ones.
    void filtra_registros() {
        // The grid's model is made on the first listing, before the controls are set, because
        // hiding a column has no effect until the model has supplied the columns.
        if (!modelo_) {
            criaGrade();
        }
        habilita_controles_filtro();
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Dados."));
        consulta_em_andamento = true;
        struct Fim {
            // A destructor so that a query that fails also releases the flag, closes the progress
            // bar and forgets the search. A flag left on would stop afterScroll from ever bringing
            // more rows.
            ~Fim() {
                consulta_em_andamento = false;
                finaliza_barra_progresso();
                texto_retorno.clear();
            }
        } fim;
        descartaPendentes();
        const int f = filtro();
        cds_.close();
        // Confirmed documents come in one go, as -1 asks for all rows; the other filters start
        // with 30 and grow as the user scrolls.
        cds_.setPacketRecords(f == Confirmadas ? -1 : 30);
        std::string sql = kSelecao;
        // Each named parameter added to the text needs its value here. The values wait in this
        // list because the statement's text is complete only after the filters and the order have
        // been added.
        std::vector<std::pair<std::string, db::Value>> parametros{{"EMPRESA", db::Value(empresa_atual)}};
        const QString pesquisa = texto_retorno.trimmed();
        if (!pesquisa.isEmpty()) {
            // The shape of the text decides the search: anything with a non-digit looks for part
            // of the name, exactly 44 digits look for the access key, and other digits look for
            // the invoice number. So "Silva" goes to the name and "1520" to the number.
            if (!somente_digitos(pesquisa)) {
                sql += " AND N.NOME_DESTINATARIO LIKE :PESQUISA ESCAPE '\\'";
                parametros.emplace_back("PESQUISA", db::Value(padrao_like_contendo(pesquisa)));
            } else if (pesquisa.size() == 44) {
                sql += " AND N.CHAVE_ACESSO = :PESQUISA";
                parametros.emplace_back("PESQUISA", db::Value(pesquisa));
            } else {
                // Longer than any number: it matches none.
                bool cabe = pesquisa.size() <= 18;
                // Up to 18 digits always fit in 64 bits, since 999999999999999999 is below the
                // limit of 9223372036854775807. Longer text becomes -1, which matches no number
                // made of digits.
                const qlonglong n = cabe ? pesquisa.toLongLong(&cabe) : -1;
                // The stored number is text, so it is compared as a value: a stored "001520" is
                // found by typing 1520. Null or blank numbers count as 0, because a blank string
                // would make the cast fail and the whole query with it.
                sql += " AND CAST(COALESCE(NULLIF(TRIM(N.NUMERO_NOTA_FISCAL), ''), '0') AS BIGINT) = :PESQUISA";
                parametros.emplace_back("PESQUISA", db::Value(static_cast<std::int64_t>(cabe ? n : -1)));
            }
        }
        // The excluded list tests nothing but the flag, so it may also hold events and duplicates.
        // The other filters leave out duplicates and separate events from invoices by whether
        // EVENTO is null; "Todas" therefore means every situation, without events or excluded
        // rows.
        if (f == Excluidos) {
            sql += " AND N.EXCLUIDA = :EXCLUIDA ";
            parametros.emplace_back("EXCLUIDA", db::Value(QStringLiteral("Sim")));
        } else {
            sql += " AND (N.EXCLUIDA = :EXCLUIDA AND N.DUPLICADA = :DUPLICADA) ";
            parametros.emplace_back("EXCLUIDA", db::Value(QStringLiteral("Não")));
            parametros.emplace_back("DUPLICADA", db::Value(QStringLiteral("Não")));
            if (f == Eventos) {
                sql += " AND N.EVENTO IS NOT NULL ";
            } else {
                sql += " AND N.EVENTO IS NULL ";
                if (f != Todas) {
                    sql += " AND N.SITUACAO = :SITUACAO ";
                    parametros.emplace_back("SITUACAO", db::Value(QString::fromUtf8(kFiltros[static_cast<std::size_t>(f)].situacao)));
                }
            }
        }
        if (!filtro_relatorio.isEmpty()) {
            // The extra filter is appended as it stands, so its text must open with a space and
            // AND. Its parameter names must differ from EMPRESA, PESQUISA, EXCLUIDA, DUPLICADA and
            // SITUACAO, or its values, bound last, would replace the ones set above.
            sql += filtro_relatorio.toStdString();
            parametros.insert(parametros.end(), parametros_filtro_mde.begin(), parametros_filtro_mde.end());
        }
        // The company is bound: its direction follows the number's, so the descending index on
        // both serves the latest-first list without sorting every row.
        const bool descendente = fiscal::campo_empresa("UTILIZA_ORDEM_DESC_MDE") == QLatin1String("2");
        // True when the number is what the database sorts by. That includes the in-memory orders
        // such as IDXTOTAL, which are applied after the fetch. A search puts the name ahead of the
        // number, so it does not qualify.
        const bool porNumero = ordem_lista_ != "IDXEMISSAO" && ordem_lista_ != "IDXEMISSAO_DESC" && pesquisa.isEmpty();
        sql += porNumero && descendente ? " ORDER BY N.EMPRESA DESC, " : " ORDER BY N.EMPRESA, ";
        if (ordem_lista_ == "IDXEMISSAO") {
            sql += " N.EMISSAO ";
        } else if (ordem_lista_ == "IDXEMISSAO_DESC") {
            sql += " N.EMISSAO DESC ";
        } else {
            if (!pesquisa.isEmpty()) {
                sql += " N.NOME_DESTINATARIO, ";
            }
            // NUMERO is unique within the company: the issue date after it would only stop the
            // database from walking the primary key, and sort every row before the first packet.
            sql += descendente ? " N.NUMERO DESC " : " N.NUMERO ";
        }
        // The text goes in before the values, since the parameters bound below are those named in
        // it. With no search, no date order and the descending option on, it ends in "ORDER BY
        // N.EMPRESA DESC, N.NUMERO DESC".
        provider_.setSql(sql);
        for (const auto& [nome, valor] : parametros) {
            provider_.param(nome) = valor;
        }
        cds_.open();
        // The indexes are added again after each open, ahead of setIndexName, which needs the
        // chosen one to exist. With no in-memory order the name is left empty and the rows stay as
        // the database sent them.
        for (const Indice& x : kIndices) {
            cds_.addIndex(x.nome, x.campos, x.descendentes);
        }
        // The database sorted by issue date; the in-memory orders sort what was fetched.
        const bool em_memoria = !ordem_lista_.empty() && ordem_lista_ != "IDXEMISSAO" && ordem_lista_ != "IDXEMISSAO_DESC";
        cds_.setIndexName(em_memoria ? ordem_lista_ : std::string());
        cds_.first();
        modelo_->recarrega();
        ui::FonteDados::avisaMudanca(cds_);
        // Called directly so that the panel also matches a list that came back with no rows: the
        // key is then empty and the labels are cleared instead of showing the previous document.
        abreCompra();
        grade_->setFocus();
    }

    void criaGrade() {
        modelo_ = new ModeloRegistros(cds_, grade_);
        std::vector<ui::ColunaGrade> colunas;
        for (const Coluna& c : kColunas) {
            colunas.push_back({c.campo, QString::fromUtf8(c.titulo),
                               std::string(c.campo) == "TOTAL" ? QStringLiteral(",0.00") : QString(), true});
        }
        modelo_->defineColunas(std::move(colunas));
        ui::ligaGrade(grade_, modelo_);
        modelo_->azul = 0;
    }

    // Issue date is sorted by the database and needs a new query; the other orders only switch the
    // index over the rows already fetched. Clicking "Emissão" from another order gives ascending,
    // a second click descending, a third ascending again.
    void tituloClick(int coluna) {
        const std::string campo = kColunas.at(static_cast<std::size_t>(coluna)).campo;
        modelo_->azul = coluna;
        Q_EMIT modelo_->headerDataChanged(Qt::Horizontal, 0, modelo_->columnCount() - 1);
        if (campo == "EMISSAO") {
            ordem_lista_ = ordem_lista_ == "IDXEMISSAO" ? "IDXEMISSAO_DESC" : "IDXEMISSAO";
            filtra_registros();
            return;
        }
        for (const Indice& x : kIndices) {
            if (campo == x.campo) {
                // Remembered as well as applied, so that the next filtra_registros puts the same
                // order back after reopening the list.
                ordem_lista_ = x.nome;
                cds_.setIndexName(ordem_lista_);
                cds_.first();
                modelo_->recarrega();
                ui::FonteDados::avisaMudanca(cds_);
            }
        }
    }

    void pesquisaRapida(const QString& caractere) {
        // The typed character goes in as the start of the search text, and the lookup window
        // leaves the final text in the same variable, where filtra_registros reads it. The type,
        // size and title set below describe the field to that window.
        texto_retorno = caractere;
        tipo_campo_consulta = QStringLiteral("ftString");
        tamanho_campo_consulta = 80;
        titulo_campo_consulta = QStringLiteral("Razão Social / Nome do Fornecedor");
        mostra_consulta(this);
        titulo_tela_atual = windowTitle();
        ordem_consulta = QStringLiteral("Crescente");
        filtra_registros();
    }

    // ---- the current row

    bool temLinha() const { return cds_.active() && !cds_.isEmpty(); }
    QString campo(const char* nome) { return temLinha() ? cds_.fieldByName(nome).asString() : QString(); }
    int numeroLinha() { return temLinha() ? cds_.fieldByName("NUMERO").asInteger() : 0; }
    QString chave() { return campo("CHAVE_ACESSO"); }

    // The purchase invoice already entered for the row's key.
    void abreCompra() {
        // Closing the list during a rebuild can scroll it too. There is no row to look up at that
        // point, and filtra_registros calls this again once the new list is open.
        if (consulta_em_andamento && !cds_.active()) {
            return;
        }
        // The query has to be closed before the new key is bound and it is opened again; while
        // open it would go on showing the purchase of the previous row.
        cdscompra_.close();
        compra_.param("EMPRESA") = empresa_atual;
        compra_.param("CHAVE_ACESSO") = chave();
        cdscompra_.open();
        const bool ha = !cdscompra_.isEmpty();
        numero_compra_->setText(ha ? cdscompra_.fieldByName("NUMERO").asString() : QString());
        status_compra_->setText(ha ? cdscompra_.fieldByName("STATUS").asString() : QString());
        serie_compra_->setText(ha ? cdscompra_.fieldByName("NUMERO_SERIE_NOTA_FISCAL").asString() : QString());
        fornecedor_compra_->setText(ha ? cdscompra_.fieldByName("FORNECEDOR").asString() : QString());
        chave_->setText(chave());
        nsu_->setText(campo("NSU"));
    }

    // 0 stands for "no purchase entered", and both callers test for it before they choose what the
    // purchase window opens.
    int numeroCompra() { return cdscompra_.active() && !cdscompra_.isEmpty() ? cdscompra_.fieldByName("NUMERO").asInteger() : 0; }

    void grava_alteracoes_registros() {
        erro_gravacao_ = false;
        // Drops an edit that was not posted, so callers must post first, as exclui does. Posted
        // changes stay in the change count and are the ones saved below.
        cds_.cancel();
        if (cds_.changeCount() == 0) {
            return;
        }
        // A refusal rolls back silently: the refreshed list shows the row as it was.
        erro_gravacao_ = !salva_alteracoes(dm->Firebird, cds_);
    }

    // Full XML of the row with that number, written to the company's DF-e folder.
    bool baixa_xml_completo_registro(int numero) {
        // Cleared before the first exit, so that a failed download cannot leave the path of an
        // earlier file for a caller to import.
        fiscal::caminho_arquivo_auxiliar.clear();
        if (numero <= 0) {
            return false;
        }
        db::Statement st(dm->Firebird,
                         R"sql(SELECT CHAVE_ACESSO FROM MOV_REGISTRO_NF_DESTINADA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero;
        st.execute();
        if (!st.next()) {
            return false;
        }
        // The key is read from the register by number and copied out before the statement closes,
        // so the download that follows runs with no query open and does not depend on the grid's
        // current row.
        const QString ch = st.fieldByName("CHAVE_ACESSO").asString();
        st.close();
        return fiscal::baixa_xml_completo_nfe(ch);
    }

    // Shows the key's full-XML row under the filter of its situation.
    bool localiza_registro_chave(const QString& ch) {
        // A leftover search would narrow the list and could hide the very row being looked for.
        texto_retorno.clear();
        db::Statement st(dm->Firebird, R"sql( SELECT FIRST 1 NUMERO, SITUACAO, STATUS, SITUACAO_NOTA_FISCAL FROM MOV_REGISTRO_NF_DESTINADA WHERE (EMPRESA = :EMPRESA) AND (CHAVE_ACESSO = :CHAVE_ACESSO) AND (TIPO_XML = :TIPO_XML) AND (EVENTO IS NULL))sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("CHAVE_ACESSO") = ch;
        st.param("TIPO_XML") = QStringLiteral("Completo");
        st.execute();
        // Stays 0 when the key has no full XML row yet. The situation is then empty, the filter
        // falls to Todas, and the search for number 0 reports that nothing was found.
        int numero = 0;
        QString situacao;
        if (st.next()) {
            numero = st.fieldByName("NUMERO").asInteger();
            situacao = st.fieldByName("SITUACAO").asString();
        }
        st.close();
        int f = Todas;
        // Turns the stored situation back into its filter: "Ciência da Emissão" gives 1, that is
        // Ciencia. A situation outside these five leaves Todas.
        for (int i = Pendentes; i <= Desconhecidas; ++i) {
            if (situacao == QString::fromUtf8(kFiltros[static_cast<std::size_t>(i)].situacao)) {
                f = i;
            }
        }
        selecionaFiltro(f);
        if (localizaNumero(numero)) {
            return true;
        }
        // The row may have been moved to the excluded ones, which the filters above leave out. If
        // it is not there either, the window remains on the excluded list and the answer is false.
        selecionaFiltro(Excluidos);
        return localizaNumero(numero);
    }

    bool localizaNumero(int numero) {
        // locate looks only among fetched rows, and the first packet has at most 30 under most
        // filters, so the rest must be brought in first.
        cds_.fetchAll();
        modelo_->recarrega();
        const bool achou = cds_.locate("NUMERO", {db::Value(numero)}, true);
        ui::FonteDados::avisaMudanca(cds_);
        abreCompra();
        return achou;
    }

    // ---- actions

    void focaGrade() { grade_->setFocus(); }

    // Back from a modal child: what its lookups left in the shared search text is no quick
    // search of this list (a code searched there would be read as an NF-e number).
    void voltaDoFilho() {
        titulo_tela_atual = windowTitle();
        texto_retorno.clear();
    }

    void btnconsultarClick() {
        if (!mostra_confirmacao(QStringLiteral("Este processo levará alguns minutos para ser concluído. Deseja continuar?"))) {
            return;
        }
        // The filter is set before the query because consulta_documentos_destinados ends by
        // listing again under the filter in force, and this way the result appears among the
        // pending ones.
        selecionaFiltro(Pendentes);
        consulta_documentos_destinados({}, {}, {});
    }

    void btnconsultar_opcoesClick() {
        const bool ok = mostra_consulta_opcoes_mde(this);
        // Safe for the answers of the options window: only the title and the search text are
        // reset, while nsu_consulta_dfe and data_consulta_dfe keep what was typed.
        voltaDoFilho();
        if (ok) {
            consulta_documentos_destinados({}, nsu_consulta_dfe, data_consulta_dfe);
        }
    }

    bool consulta_documentos_destinados(const QString& ch, const QString& nsu, const QString& data) {
        const bool r = fiscal::consulta_distribuicao_dfe(ch, nsu, data);
        focaGrade();
        // A query without a key may add many rows, so the list is rebuilt and moved to its last
        // fetched row, whatever the result. A query for one key leaves the list alone, and the
        // caller decides what to show.
        if (ch.isEmpty()) {
            filtra_registros();
            cds_.last();
            modelo_->recarrega();
            ui::FonteDados::avisaMudanca(cds_);
        }
        return r;
    }

    void btnregistrarClick() {
        if (!botao("btnregistrar")->isEnabled() || !temLinha()) {
            return;
        }
        mostra_opcao_registro_mde(this);
        voltaDoFilho();
        // A negative code means that no option was chosen, and nothing is sent. Otherwise the
        // option is a position in kTipos: 0 sends type 4, 1 sends 3, 2 sends 5 and 3 sends 6. A
        // fifth option needs its entry here, or at() throws.
        if (codigo_retorno >= 0) {
            static constexpr std::array<int, 4> kTipos{4, 3, 5, 6};
            fiscal::envia_manifestacao_destinatario(chave(), kTipos.at(static_cast<std::size_t>(codigo_retorno)), true,
                                                    texto_impressao);
        }
        focaGrade();
        filtra_registros();
    }

    void btnvisualizar_xmlClick() {
        if (!temLinha()) {
            return;
        }
        const QString ch = chave();
        if (!chave_arquivo_valida(ch)) {
            return;
        }
        // The key is joined straight to the folder, so obtem_diretorio_temp must give a path that
        // ends in a separator. The same name is used on each view, and the file is overwritten.
        const QString arquivo = obtem_diretorio_temp() + ch + QStringLiteral("-nfe.xml");
        grava_bytes(arquivo, cds_.fieldByName("ARQUIVO_XML").value().asBytes());
        abre_navegador(arquivo);
    }

    static void grava_bytes(const QString& arquivo, const std::string& bytes) {
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QFile f(arquivo);
        // A partial write counts as a failure just like a file that does not open. Abort then
        // stops the caller, so that no incomplete file is opened or printed.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
            mostra_mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(". Verifique..."));
            throw Abort();
        }
    }

    void btnvisualizar_pdfClick() {
        if (!botao("btnvisualizar_pdf")->isEnabled() || !temLinha()) {
            return;
        }
        if (campo("TIPO_XML") != QLatin1String("Completo")) {
            if (!mostra_confirmacao(QStringLiteral("XML Resumido... Deseja realizar a ciência da emissão para que seja possível "
                                                   "baixar o XML Completo e poder visualizar o DANF-e?"))) {
                return;
            }
            const QString ch = chave();
            // The result is not needed here: the checks below read the row again and stop if the
            // full XML still has not arrived. The key was copied before this because the search
            // rebuilds the list and moves the cursor.
            baixa_xml_completo_registro(numeroLinha());
            localiza_registro_chave(ch);
        }
        if (!temLinha()) {
            return;
        }
        if (campo("STATUS") != QLatin1String("Autorizada")) {
            mostra_mensagem(QStringLiteral("Não é possível visualizar o DANF-e desta NF-e, pois ela está \"") + campo("STATUS") +
                            QStringLiteral("\"."));
            return;
        }
        if (campo("TIPO_XML") != QLatin1String("Completo")) {
            mostra_mensagem(QStringLiteral(
                "Não é possível visualizar o DANF-e desta NF-e, pois o XML completo ainda não está disponível."));
            return;
        }
        // Needed although the button is off under "Eventos", because the excluded list does not
        // separate events from invoices.
        if (!campo("EVENTO").isEmpty()) {
            mostra_mensagem(QStringLiteral("Este registro refere-se a um evento e não é possível visualizar o DANF-e."));
            return;
        }
        const QString ch = chave();
        if (!chave_arquivo_valida(ch)) {
            return;
        }
        fiscal::TZxNFe& dfe = fiscal::componentes_fiscais().ZxDFe;
        // The component is shared by the program, so invoices loaded earlier are removed first;
        // otherwise item 0 below might not be this one.
        dfe.NotasFiscais.Clear();
        const QString arquivo = obtem_diretorio_temp() + ch + QStringLiteral("-nfe.xml");
        grava_bytes(arquivo, cds_.fieldByName("ARQUIVO_XML").value().asBytes());
        dfe.NotasFiscais.CarregaArquivo(arquivo.toStdString());
        dfe.NotasFiscais.ObtemItem(0).ImprimePDF();
        abre_arquivo_anexo(fiscal::componentes_fiscais().ZxDFeDANFeRL.ArquivoPDF());
    }

    void dbnota_fiscal_compraDblClick() {
        if (!temLinha()) {
            return;
        }
        const QString ch = chave();
        if (!baixa_xml_completo_registro(numeroLinha())) {
            mostra_mensagem(
                QStringLiteral("XML completo ainda não disponível para download. Aguarde 2 minutos e tente novamente."));
            return;
        }
        // Copied at once, since the variable is shared and each later download clears it.
        const QString arquivo = fiscal::caminho_arquivo_auxiliar;
        data_recebimento_padrao = data_atual();
        // The purchase is looked up again after the download, so that the choice between a new
        // entry and an existing one rests on the database as it is now and not on the last scroll.
        abreCompra();
        const int lancada = numeroCompra();
        struct Fim {
            ~Fim() { data_recebimento_padrao = QDate(); }
        } fim;
        std::unique_ptr<QDialog> janela = criaTela(kTelaCompra, this);
        if (janela) {
            auto* compra = dynamic_cast<Tfrmmov_nota_fiscal_compra*>(janela.get());
            // With no purchase yet, the window opens for a new entry with the XML to import. With
            // one already entered it opens that number and the path is cleared, so that the same
            // XML is not imported a second time.
            if (lancada < 1) {
                numero_documento = 0;
                if (compra) {
                    compra->arquivo_xml_importacao = arquivo;
                }
                // Also as the window's property, for a window of the screen that is not this class.
                janela->setProperty("arquivo_xml_importacao", arquivo);
            } else {
                numero_documento = lancada;
                if (compra) {
                    compra->arquivo_xml_importacao.clear();
                }
                janela->setProperty("arquivo_xml_importacao", QString());
            }
            janela->exec();
            // Destroyed before the title, the privileges and the list are restored, since a
            // window's destructor can change shared state, as this class's own does.
            janela.reset();
        }
        titulo_tela_atual = windowTitle();
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTela);
        localiza_registro_chave(ch);
    }

    static QDate data_atual() { return relogio().date(); }

    void abreCompraLancada() {
        const int n = numeroCompra();
        if (n <= 0) {
            return;
        }
        numero_documento = n;
        abreTela(kTelaCompra, this);
        voltaDoFilho();
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTela);
        // The status may have changed in the purchase window, so the panel is read again; the list
        // itself is not touched.
        abreCompra();
    }

    void exclui(bool excluir) {
        QAction* acao = excluir ? excluir_ : recuperar_;
        if (!acao->isEnabled() || !temLinha()) {
            return;
        }
        const QString linhas = QStringLiteral("FORNECEDOR: ") + campo("NOME_DESTINATARIO") + QStringLiteral("\nNÚMERO: ") +
                               campo("NUMERO_NOTA_FISCAL") + QStringLiteral("\nSÉRIE: ") + campo("SERIE_NOTA_FISCAL") +
                               QStringLiteral("\n\n");
        const QString pergunta = excluir ? QStringLiteral("Deseja realmente mover esta NF-e para as excluídas?")
                                         : QStringLiteral("Deseja realmente voltar esta NF-e para \"") + campo("SITUACAO") +
                                               QStringLiteral("\"?");
        if (!mostra_confirmacao(linhas + pergunta)) {
            return;
        }
        // Nothing is deleted: the flag alone changes, and SITUACAO stays as it was. A pending
        // invoice that is moved out and later recovered therefore returns to the pending list. The
        // post must come before the save, which cancels any open edit.
        cds_.edit();
        cds_.fieldByName("EXCLUIDA").setAsString(excluir ? QStringLiteral("Sim") : QStringLiteral("Não"));
        cds_.post();
        grava_alteracoes_registros();
        filtra_registros();
    }

    void btngerar_arquivoClick() {
        if (!mostra_confirmacao(QStringLiteral("Deseja realmente gerar o arquivo CSV das notas listadas?"))) {
            return;
        }
        inicia_barra_progresso(0, QStringLiteral("Gerando arquivo CSV."));
        const FimBarraProgresso fim;
        const QString pasta = fiscal::campo_empresa("DIRETORIO_ARQUIVO_SITE").trimmed();
        if (pasta.isEmpty() || !QDir(pasta).exists()) {
            // The progress bar is closed before each message of this method, so that it does not
            // stay up behind a dialog that waits for the user.
            finaliza_barra_progresso();
            mostra_mensagem(QStringLiteral("O diretório de criação do arquivo não existe.\rVerifique nas configurações do "
                                           "sistema o campo: \"Diretório de Exportação do Arquivo de Produtos do Site\"."));
            return;
        }
        const QDate hoje = data_atual();
        // Day and month carry no leading zero: 5 March 2024 gives
        // nota_fiscal_compra_mde_5_3_2024.csv. A second export on the same day replaces the first.
        const QString arquivo = QDir(pasta).filePath(QStringLiteral("nota_fiscal_compra_mde_%1_%2_%3.csv")
                                                         .arg(hoje.day())
                                                         .arg(hoje.month())
                                                         .arg(hoje.year(), 4, 10, QLatin1Char('0')));
        fiscal::caminho_arquivo_auxiliar = arquivo;
        QByteArray texto;
        // Without this the file would hold just the packets scrolled through so far, and not the
        // whole list under the current filter.
        cds_.fetchAll();
        {
            ui::FonteDados::Pausa pausa(cds_);
            for (cds_.first(); !cds_.eof(); cds_.next()) {
                // One line per document: an apostrophe, the access key, a semicolon, the code of
                // its situation and a Windows line end. The file has no header line.
                texto += QStringLiteral("'%1;%2\r\n")
                             .arg(cds_.fieldByName("CHAVE_ACESSO").asString(),
                                  codigo_evento_situacao_mde(cds_.fieldByName("SITUACAO").asString()))
                             .toLatin1();
            }
            cds_.first();
        }
        modelo_->recarrega();
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto) != texto.size()) {
            finaliza_barra_progresso();
            mostra_mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(". Verifique..."));
            return;
        }
        // Closed before the success message, so that buffered data is on disk by the time the user
        // is told where the file is.
        f.close();
        finaliza_barra_progresso();
        mostra_mensagem(QStringLiteral("Arquivo gerado com sucesso!\rSalvo em ") + arquivo);
    }

    void btnfiltroClick() {
        mostra_opcao_filtro_mde(this);
        voltaDoFilho();
        // The list is rebuilt however the filter window was left, with whatever filtro_relatorio
        // and parametros_filtro_mde hold by then. That filter goes on applying when the situation
        // changes.
        filtra_registros();
    }

    void btnsairClick() { reject(); }

    // Each provider is declared before the data set that points to it. Members are destroyed in
    // reverse order, so the data set goes first and never holds a pointer to a dead provider.
    db::Provider provider_;
    db::ClientDataSet cds_;
    db::Provider compra_;
    db::ClientDataSet cdscompra_;
    // Index name of the order the user chose, empty until a title is clicked. The two issue date
    // names become an ORDER BY in the query; the others are applied in memory.
    std::string ordem_lista_;
    bool erro_gravacao_ = false;
    QTableView* grade_ = nullptr;
    // Null until the first filtra_registros creates it, so code that reloads the grid must run
    // after a listing.
    ModeloRegistros* modelo_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* excluir_ = nullptr;
    QAction* recuperar_ = nullptr;
    QButtonGroup* grupo_ = nullptr;
    QLabel* chave_ = nullptr;
    QLabel* nsu_ = nullptr;
    QPushButton* numero_compra_ = nullptr;
    QLabel* status_compra_ = nullptr;
    QLabel* serie_compra_ = nullptr;
    QLabel* fornecedor_compra_ = nullptr;
};

}  // namespace
}  // namespace gerenciar_mde

// Registers a factory, so no window is built until the screen is asked for by its key, and each
// request gets a new one that the caller owns.
void registra_tela_gerenciar_mde() {
    registerScreen(gerenciar_mde::kTela, gerenciar_mde::kTitulo, [](QWidget* pai) {
        return std::make_unique<gerenciar_mde::Tfrmmov_nota_fiscal_compra_gerenciar_mde>(pai);
    });
}

}  // namespace zx
