// The e-invoice management window: the company's sales invoices of one electronic status, and
// the actions that move them on with the authority (send, query, cancel, void, service
// status), print and mail them.

#include "sales/botao_janela.h"
#include "sales/etiquetas_nota.h"
#include "sales/gerenciar_nfe.h"
#include "sales/devolucao_nota.h"
#include "sales/gera_nfe.h"
#include "sales/retorno_industrializacao.h"
#include "sales/nfse.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/hash_registros.h"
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
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/xml/datahora.h"
#include "forms/estado_consulta.h"
#include "forms/udestino.h"
#include "forms/uconsulta.h"
#include "platform/report/printer_output.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/modelo_grade_ordem.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/rotinas_venda.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <array>
#include <map>
#include <memory>
#include <set>

namespace zx {

// Pause used by btnvisualizarClick between writing the DANFE PDF and opening it. It is a
// replaceable function object, so a caller can swap the real wait for another. The default blocks
// the calling thread for that many seconds; the value is cast to unsigned, so a negative number
// would become an enormous wait. The one call made here passes it only when it is greater than
// zero.
std::function<void(int)> espera_pdf_nfe = [](int segundos) { QThread::sleep(static_cast<unsigned long>(segundos)); };

namespace {

using fiscal::componentes_fiscais;

const QString kTitulo = QStringLiteral("Gerenciamento das Notas Fiscais Eletrônicas");
// This name has two uses: it opens the invoice screen, and it is the key under which this window
// loads its rights and files its audit rows after FormShow and after each window opened through
// abre.
const QString kTelaNota = QStringLiteral("frmmov_nota_fiscal_venda");
// Printing on a computer without a printer: the DANFE still reaches the screen and a PDF.
const QString kSemImpressoraDanfe = QStringLiteral(
    "Nenhuma impressora instalada neste computador. Use \"Visualizar\" para ver o DANFE na tela e salvá-lo em PDF.");

// The list's columns, as the status procedure returns them, and the two "Sim"/"Não" texts
// of the print and mail marks (227 is "ã" in the database's character set).
constexpr const char* kSelecao = R"sql(SELECT EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE, NOME_CLIENTE, FONE_01_CLIENTE, EMAIL_CLIENTE,
 NUMERO_LOTE_NFE, IDENTIFICACAO_ARQUIVO_XML_NFE, TOTAL_NOTA, STATUS, NOTA_FISCAL_IMPRESSA, ARQUIVO_XML_NFE,
 PROTOCOLO_ENVIO_NFE, NUMERO_RECIBO_NFE, PROTOCOLO_CANCELAMENTO_NFE, PROTOCOLO_INUTILIZACAO_NFE,
 MOTIVO_CANCELAMENTO, NOTA_FISCAL_ENTRADA, SITUACAO_DOCUMENTO_FISCAL, COMUNICADO_ENVIO_NFE_POR_EMAIL,
 NOME_TRANSPORTADORA, EMAIL_TRANSPORTADORA, ENVIAR_NFE_TRANSPORTADORA, FINALIDADE_EMISSAO_NFE, GNRE_GERADA,
 URL_NFSE, NUMERO_NFSE,
 IIF(NOTA_FISCAL_IMPRESSA = '2', 'Sim', 'N' || ASCII_CHAR(227) || 'o') STATUS_IMPRESSAO_NFE,
 IIF(COMUNICADO_ENVIO_NFE_POR_EMAIL = '2', 'Sim', 'N' || ASCII_CHAR(227) || 'o') STATUS_ENVIO_NFE_EMAIL
)sql";
// The procedure takes the company and the full status text, such as "NFE Gerada".
// filtra_notas_fiscais appends an optional WHERE after this text, so a filter works on the columns
// the procedure returns and has to begin with its own WHERE.
constexpr const char* kOrigem = " FROM PRO_MOV_NOTA_FISCAL_VENDA_NFE (:EMPRESA, :STATUS) ";

// One status filter of the window: the radio button, its caption, the status word without the
// model prefix, the shortcut key, and the state each action button takes when that filter is
// chosen.
struct Radio {
    const char* nome;
    const char* legenda;
    const char* estado;
    int tecla;
    // Enviar, Imprimir, Visualizar, E-mail, Cancelar, Fazer CC-e, Inutilizar, Consultar NF-e:
    // "E"/"D", or "x|y" where NF-e/NFC-e and NFS-e differ.
    std::array<const char*, 8> botoes;
};

// The position in this table is also the button's id in grupo_, and code elsewhere relies on it:
// position 1, "Gerada", is the filter opened first, the one whose rows are fetched whole and the
// one that allows "Marcar como Pendente". Inserting or moving an entry means changing those tests
// too. In the Gerada row, "D|E" for Imprimir leaves the button off for NF-e and NFC-e and on for
// NFS-e.
const std::array<Radio, 7> kRadios{{
    {"rbnfe_pendente", "( F6 ) Filtrar as Notas Fiscais Pendentes", "Pendente", Qt::Key_F6,
     {"D", "D", "D", "D", "D", "D", "E|D", "D"}},
    {"rbnfe_gerada", "( F7 ) Filtrar as Notas Fiscais Geradas", "Gerada", Qt::Key_F7,
     {"E", "D|E", "E", "D", "D", "D", "E|D", "E"}},
    {"rbnfe_enviada", "( F8 ) Filtrar as Notas Fiscais Enviadas", "Enviada", Qt::Key_F8,
     {"D", "D|E", "D", "D", "D", "D", "D", "E"}},
    {"rbnfe_autorizada", "( F9 ) Filtrar as Notas Fiscais Autorizadas", "Autorizada", Qt::Key_F9,
     {"D", "E", "E|D", "E", "E", "E", "D", "E"}},
    {"rbnfe_denegada", "( F10 ) Filtrar as Notas Fiscais Denegada", "Denegada", Qt::Key_F10,
     {"D", "D|E", "D", "E", "D", "D", "D", "E"}},
    {"rbnfe_cancelada", "( F11 ) Filtrar as Notas Fiscais Canceladas", "Cancelada", Qt::Key_F11,
     {"D", "D|E", "D", "E", "D", "D", "D", "E"}},
    {"rbnfe_inutilizada", "( F12 ) Filtrar as Notas Fiscais Inutilizadas", "Inutilizada", Qt::Key_F12,
     {"D", "D|E", "D", "D", "D", "D", "D", "E"}},
}};

// Object names in the same order as Radio::botoes; radioClick pairs the two by position. Each name
// must belong to a button created in the constructor, because radioClick uses the result of
// findChild without testing it.
constexpr std::array<const char*, 8> kBotoesRadio{"btnenviar",  "btnimprimir",       "btnvisualizar", "btnemail",
                                                  "btncancelar", "btncarta_correcao", "btninutilizar",
                                                  "btnconsultar_nfe"};

// A sort order of the list: the grid column whose heading selects it, the index name, its fields,
// and which of those fields run downwards. An empty descendentes sorts all of them upwards.
struct Indice {
    const char* campo;
    const char* nome;
    const char* campos;
    const char* descendentes;
};
// Series, number, issue date and batch number sort downwards, so the highest ones come first,
// while the client's code and name sort upwards. SERIE and NUMERO carry each other as second key,
// so rows that share a series or a number still have a fixed order.
const std::array<Indice, 6> kIndices{{
    {"SERIE", "IDXSERIE", "SERIE;NUMERO", "SERIE;NUMERO"},
    {"NUMERO", "IDXNUMERO", "NUMERO;SERIE", "NUMERO;SERIE"},
    {"EMISSAO", "IDXEMISSAO", "EMISSAO;SERIE;NUMERO", "EMISSAO;SERIE;NUMERO"},
    {"CLIENTE", "IDXCLIENTE", "CLIENTE", ""},
    {"NOME_CLIENTE", "IDXNOME_CLIENTE", "NOME_CLIENTE", ""},
    {"NUMERO_LOTE_NFE", "IDXNUMERO_LOTE_NFE", "NUMERO_LOTE_NFE", "NUMERO_LOTE_NFE"},
}};

QString aspas(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

std::string texto(const QString& s) {
    return s.toStdString();
}

QString qtexto(const std::string& s) {
    return QString::fromStdString(s);
}

// The 15 characters after a marker in a reply text ("nRec:", "nProt:"), empty without it.
QString apos_marcador(const QString& texto, const QString& marcador) {
    // The text starts right after the marker and runs for at most 15 characters. With
    // "[nRec:351000012345678]" and the marker "nRec:", the marker's five characters are skipped,
    // 351000012345678 is returned and the closing bracket is left out. A reply shorter than that
    // gives what is there.
    const int i = texto.indexOf(marcador);
    return i < 0 ? QString() : texto.mid(i + marcador.size(), 15).trimmed();
}

// "Impressão da NFe": the printer of the DANFE, from the system's printers.
class Tfrmselecao_impressora : public ui::Janela {
public:
    // The answer leaves through the global impressora_selecionada: a printer name for yes, empty
    // for no. escolhe_impressora_danfe reads it after exec returns, so the dialog's result code is
    // not needed.
    explicit Tfrmselecao_impressora(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmselecao_impressora"));
        setWindowTitle(QStringLiteral("Impressão da NFe"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Confirma Impressão da NFe ?"), this));
        layout->addWidget(new QLabel(QStringLiteral("Selecione a impressora"), this));
        impressoras_ = new QComboBox(this);
        impressoras_->setObjectName(QStringLiteral("cbimpressora"));
        impressoras_->addItems(report::printerNames());
        // On a list that cannot be typed into, this selects the system's default printer when it
        // is among the entries; when it is not, the selection stays as it was.
        impressoras_->setCurrentText(report::defaultPrinterName());
        layout->addWidget(impressoras_);
        layout->addWidget(new QLabel(QStringLiteral("Cópias:"), this));
        auto* copias = new QLineEdit(QStringLiteral("1"), this);
        copias->setObjectName(QStringLiteral("edtcopias"));
        layout->addWidget(copias);
        auto* linha = new QHBoxLayout;
        auto* sim = new QPushButton(QStringLiteral("&Sim"), this);
        sim->setObjectName(QStringLiteral("btnsim"));
        auto* nao = new QPushButton(QStringLiteral("&Não"), this);
        nao->setObjectName(QStringLiteral("btnnao"));
        linha->addWidget(sim);
        linha->addWidget(nao);
        layout->addLayout(linha);
        // Emptied before the user answers, so closing the dialog without pressing either button
        // counts as "Não" and the printer of an earlier run is not used again.
        impressora_selecionada.clear();
        connect(sim, &QPushButton::clicked, this, [this] { escolhe(true); });
        connect(nao, &QPushButton::clicked, this, [this] { escolhe(false); });
        // "S" and "N" typed with Shift answer as the small letters do.
        for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            defineTecla(Qt::Key_S, [this] { escolhe(true); }, m);
            defineTecla(Qt::Key_N, [this] { escolhe(false); }, m);
        }
    }

private:
    // An empty combo on "Sim" means there is no printer to choose. The user is told so and the
    // dialog is rejected with the global still empty, which callers treat as "do not print".
    void escolhe(bool sim) {
        impressora_selecionada = sim ? impressoras_->currentText() : QString();
        if (sim && impressora_selecionada.isEmpty()) {
            mostra_mensagem(kSemImpressoraDanfe);
            reject();
            return;
        }
        sim ? accept() : reject();
    }
    QComboBox* impressoras_;
};

// What one pass of the batch loaded: the row (by key) and its file.
struct Carregada {
    // Values are copied out of the row, not referred to, because the batch moves the data set's
    // cursor and edits rows while these entries are still in use.
    int serie = 0;
    int numero = 0;
    QString identificacao;
};

// The window lists one company's invoices of one status through provider_ and cds_, and each
// action works on the current row or walks the list. An action changes rows in cds_, saves them
// with grava_alteracoes_nota_fiscal and then calls filtra_notas_fiscais, which throws away
// anything unsaved and reads the list again. Session globals carry values to and from other
// windows, so they are set just before a window opens and put back after it. The fiscal component
// is shared too: each action clears its invoices before loading its own.
class Tfrmmov_nota_fiscal_venda_gerenciar_nfe : public ui::Janela {
public:
    explicit Tfrmmov_nota_fiscal_venda_gerenciar_nfe(QWidget* pai)
        : ui::Janela(pai), provider_(dm->Firebird, "MOV_NOTA_FISCAL_VENDA") {
        setObjectName(QStringLiteral("frmmov_nota_fiscal_venda_gerenciar_nfe"));
        setWindowTitle(kTitulo);
        // These filters are globals that outlive the window, so one left by an earlier window
        // would otherwise narrow the first list shown here.
        filtro_relatorio.clear();
        parametros_filtro_nfe.clear();
        filtro_impressao_nfe_.clear();
        titulo_tela_atual = windowTitle();
        // The caller chooses the model through this global, and an empty value means NF-e. The
        // copy kept in modelo_ decides the status prefix, the rights checked, the state of the
        // buttons and which branch each action takes.
        modelo_ = modelo_documento_fiscal.isEmpty() ? QStringLiteral("NFe") : modelo_documento_fiscal;
        carrega_dados_sessao();
        fiscal::configura_componente_nfe();

        // Rows come from the status procedure and are written to the invoice table, each
        // located by the values it was listed with (XML and e-mails aside).
        provider_.setUpdateMode(db::Provider::UpdateMode::WhereAll);
        // Other workstations authorise the listed invoices meanwhile, replacing their XML.
        provider_.setReadOptions(db::TransactionOptions::readOnlySnapshot());
        registra_historico_provider(provider_);
        cds_.setProvider(&provider_);
        registra_tratamento_erro(cds_);
        // The flags belong to the opened data set's fields, so they are set from the open event.
        // Under the WhereAll mode chosen above, every field still flagged is compared with its
        // listed value when a row is written; the last two names are computed by the SELECT and
        // have no column in the invoice table to compare with.
        cds_.afterOpen = [](db::ClientDataSet& ds) {
            for (const char* f : {"ARQUIVO_XML_NFE", "EMAIL_CLIENTE", "EMAIL_TRANSPORTADORA",
                                  "ENVIAR_NFE_TRANSPORTADORA", "STATUS_IMPRESSAO_NFE", "STATUS_ENVIO_NFE_EMAIL"}) {
                if (db::Field* c = ds.findField(f)) {
                    c->setProviderFlags(c->providerFlags() & ~db::pfInWhere);
                }
            }
        };

        auto* layout = new QVBoxLayout(this);
        auto* radios = new QGridLayout;
        grupo_ = new QButtonGroup(this);
        for (size_t i = 0; i < kRadios.size(); ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(kRadios[i].legenda), this);
            r->setObjectName(QString::fromLatin1(kRadios[i].nome));
            grupo_->addButton(r, static_cast<int>(i));
            radios->addWidget(r, static_cast<int>(i) / 4, static_cast<int>(i) % 4);
            // The key calls radioClick directly, which is why radioClick checks the button itself.
            // The grid places four buttons to a row: position 5 goes to row 1, column 1.
            defineTecla(kRadios[i].tecla, [this, i] { radioClick(static_cast<int>(i)); });
        }
        // idClicked follows a user's click and not setChecked, so the setChecked inside radioClick
        // does not come back here and filter the list a second time.
        connect(grupo_, &QButtonGroup::idClicked, this, [this](int i) { executa([this, i] { radioClick(i); }); });
        layout->addLayout(radios);

        grade_ = new QTableView(this);
        grade_->setObjectName(QStringLiteral("dbnota_fiscal_venda"));
        grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Rows are chosen whole: Tab leaves the list for the buttons (inside it Tab would cycle
        // the cells for ever, and "Enviar" could not be reached by keyboard).
        grade_->setTabKeyNavigation(false);
        grade_->setContextMenuPolicy(Qt::CustomContextMenu);
        layout->addWidget(grade_);
        connect(grade_, &QTableView::doubleClicked, this, [this] { executa([this] { duploClique(); }); });
        connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { executa([this, coluna] { tituloClick(coluna); }); });
        popup_ = new QMenu(this);
        marcar_pendente_ = popup_->addAction(QStringLiteral("Marcar como Pendente"));
        marcar_pendente_->setObjectName(QStringLiteral("mnimarcar_pendente"));
        connect(marcar_pendente_, &QAction::triggered, this, [this] { executa([this] { marcaPendente(); }); });
        // The requested point is relative to the grid's viewport, so it is mapped to the screen
        // from there. The menu opens for the current row of the data set, the one marcaPendente
        // will act on.
        connect(grade_, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { popup_->popup(grade_->viewport()->mapToGlobal(p)); });

        auto* botoes = new QGridLayout;
        // n is read before the new button is added, so it is that button's position: seven to a
        // row, with the eighth (n = 7) at row 1, column 0. The name becomes the object name that
        // radioClick looks up through kBotoesRadio.
        const auto botao = [&](const char* nome, const QString& legenda, void (Tfrmmov_nota_fiscal_venda_gerenciar_nfe::*acao)()) {
            const int n = botoes->count();
            botoes->addWidget(botao_janela(this, nome, legenda, [this, acao] { (this->*acao)(); }), n / 7, n % 7);
        };
        botao("btnemitir_nfe", QStringLiteral("Emitir NFE"), &Tfrmmov_nota_fiscal_venda_gerenciar_nfe::btnemitir_nfeClick);
        botao("btnenviar", QStringLiteral("Enviar"), &Tfrmmov_nota_fiscal_venda_gerenciar_nfe::btnenviarClick);
        botao("btnimprimir", QStringLiteral("Imprimir"), &Tfrmmov_nota_fiscal_venda_gerenciar_nfe::btnimprimirClick);
        botao("btnvisualizar", QStringLiteral("Visualizar"), &Tfrmmov_nota_fiscal_venda_gerenciar_nfe::btnvisualizarClick);
        botao("btnvisualizar_xml", QStringLiteral("Visualizar XML"),
              &Tfrmmov_nota_fiscal_venda_gerenciar_nfe::btnvisualizar_xmlClick);
        botao("btnemail", QStringLiteral("E-mail"), &Tfrmmov_nota_fiscal_venda_gerenciar_nfe::btnemailClick);
        botao("btncancelar", QStringLiteral("Cancelar"), &Tfrmmov_nota_fiscal_venda_gerenciar_nfe::btncancelarClick);
        botao("btncarta_correcao", QStringLiteral("Fazer CC-e"),
              &Tfrmmov_nota_fiscal_venda_gerenciar_nfe::btncarta_correcaoClick);
        botao("btninutilizar", QStringLiteral("Inutilizar"), &Tfrmmov_nota_fiscal_venda_gerenciar_nfe::btninutilizarClick);
        botao("btnconsultar_nfe", QStringLiteral("Consultar NF-e"),
              &Tfrmmov_nota_fiscal_venda_gerenciar_nfe::btnconsultar_nfeClick);
        botao("btnstatus_servico", QStringLiteral("Status Serviço"),
              &Tfrmmov_nota_fiscal_venda_gerenciar_nfe::btnstatus_servicoClick);
        botao("btnfiltro", QStringLiteral("Filtro"), &Tfrmmov_nota_fiscal_venda_gerenciar_nfe::btnfiltroClick);
        botao("btnsair", QStringLiteral("Sair"), &Tfrmmov_nota_fiscal_venda_gerenciar_nfe::btnsairClick);
        layout->addLayout(botoes);
        // These two keys have no button. Both open other screens through abre, which gives this
        // window its caption and its rights screen back afterwards.
        defineTecla(Qt::Key_H, [this] { historico(); }, Qt::ControlModifier);
        // The price check hands the rights back under the invoice screen, where this window's
        // audit rows are filed (the shared F2 would restore this form's own).
        defineTecla(Qt::Key_F2, [this] { abre(QStringLiteral("frmcons_produto_individual")); });
        verificaAoMostrar([this] { return permiteAbrir(); }, [this] { FormShow(); });
    }

    // Unsaved changes go first, then the grid, then the data set. The grid is a child widget, so
    // without the explicit delete the QWidget base would destroy it only after the member cds_ was
    // gone, while its model still refers to that data set.
    ~Tfrmmov_nota_fiscal_venda_gerenciar_nfe() override {
        hide();
        // Discarding reaches the data layer and may raise an error; an exception leaving a
        // destructor would end the program, so the call goes through this wrapper.
        limpa_sem_falha([this] { descartaPendentes(); });
        delete grade_;
        cds_.close();
        libera_memoria_processo();
    }

private:
    // ---- frame

    // The rights are those of the model's own manager screen, not of this form's name.
    bool permiteAbrir() {
        // One class serves three manager screens, each with its own entry in the rights. The
        // form's own name is the entry for NF-e, so that case falls back to objectName().
        const QString tela = modelo_ == QLatin1String("NFCe")   ? QStringLiteral("frmmov_nota_fiscal_venda_gerenciar_nfce")
                             : modelo_ == QLatin1String("NFSe") ? QStringLiteral("frmmov_nota_fiscal_venda_gerenciar_nfse")
                                                                : objectName();
        return verifica_privilegio_tela(dm->Firebird, tela, windowTitle());
    }

    // Opens on the Gerada filter, the invoices ready to be sent, sorted by series and number. The
    // rights are loaded before the list, so that anything recorded from here on is filed under the
    // invoice screen.
    void FormShow() {
        // Audit rows of this window are filed under the invoice screen.
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaNota);
        indice_ = "IDXSERIE";
        grupo_->button(1)->setChecked(true);
        radioClick(1);
    }

    QString prefixo() const {
        return modelo_ == QLatin1String("NFCe") ? QStringLiteral("NFCE")
               : modelo_ == QLatin1String("NFSe") ? QStringLiteral("NFSE")
                                                  : QStringLiteral("NFE");
    }
    // Builds the status text as the database stores it: modelo_ "NFCe" with "Gerada" gives "NFCE
    // Gerada". Comparing through this function, and not with a fixed text, keeps a test valid for
    // all three models.
    QString palavra(const char* estado) const { return prefixo() + QLatin1Char(' ') + QString::fromUtf8(estado); }
    bool nfse() const { return modelo_ == QLatin1String("NFSe"); }

    // Chooses a filter, reloads the list and then sets the action buttons for that status. The
    // buttons depend on the filter alone and not on the current row, so the actions check the
    // row's number and status again for themselves.
    void radioClick(int i) {
        grupo_->button(i)->setChecked(true);
        filtra_notas_fiscais();
        const Radio& r = kRadios[static_cast<size_t>(i)];
        for (size_t b = 0; b < kBotoesRadio.size(); ++b) {
            const QString v = QString::fromLatin1(r.botoes[b]);
            // A plain "E" or "D" holds for all models. In "E|D" the part before the bar is for
            // NF-e and NFC-e and the part after it for NFS-e, so Visualizar under Autorizada is on
            // for the first two and off for the third.
            const QString efeito = v.contains(QLatin1Char('|')) ? v.section(QLatin1Char('|'), nfse() ? 1 : 0, nfse() ? 1 : 0) : v;
            findChild<QPushButton*>(QString::fromLatin1(kBotoesRadio[b]))->setEnabled(efeito == QLatin1String("E"));
        }
        marcar_pendente_->setEnabled(i == 1);
    }

    // Reads the list again for the checked status and the filter in force. Nearly every action
    // ends here, so the grid shows what the database holds and not what was edited in memory.
    // Unsaved edits and pending audit rows are dropped on the way: save before calling it.
    void filtra_notas_fiscais() {
        inicia_barra_progresso(0, QStringLiteral("Filtrando as Notas Fiscais. Aguarde..."));
        consulta_em_andamento = true;
        // A local guard object: its destructor clears the "query running" flag and closes the
        // progress bar when the function returns and also when the open below throws.
        struct Fim {
            ~Fim() {
                consulta_em_andamento = false;
                finaliza_barra_progresso();
            }
        } fim;
        descartaPendentes();
        const int radio = grupo_->checkedId();
        cds_.close();
        // -1 fetches all rows at once, the other filters 30 at a time. The Gerada list is the one
        // a send walks from first to last.
        cds_.setPacketRecords(radio == 1 ? -1 : 30);
        std::string sql = std::string(kSelecao) + kOrigem;
        // The user's filter wins; the print filter counts only when that one is empty. The loop
        // that fills the parameters below repeats the same test, and the two must agree: otherwise
        // the SQL would name parameters that get no value, or values would be given to names it
        // does not have.
        const QString filtro = !filtro_relatorio.isEmpty() ? filtro_relatorio : filtro_impressao_nfe_;
        if (!filtro.isEmpty()) {
            sql += "\n" + texto(filtro);
        }
        provider_.setSql(sql);
        provider_.param("EMPRESA") = empresa_atual;
        if (radio >= 0) {
            provider_.param("STATUS") = palavra(kRadios[static_cast<size_t>(radio)].estado);
        }
        for (const auto& [nome, valor] : !filtro_relatorio.isEmpty() ? parametros_filtro_nfe : parametros_impressao_) {
            provider_.param(nome) = valor;
        }
        cds_.open();
        // The print filter serves one load only. It is cleared as soon as the rows are in, so the
        // next reload shows the full list of the status again.
        filtro_impressao_nfe_.clear();
        parametros_impressao_.clear();
        // The sort orders are declared on the freshly opened data set before indice_ is applied,
        // so the order the user chose by clicking a heading survives each reload.
        for (const Indice& x : kIndices) {
            cds_.addIndex(x.nome, x.campos, x.descendentes);
        }
        cds_.setIndexName(indice_);
        cds_.first();
        // The grid's model is made once, on the first load, and later loads only refresh it. Until
        // then modeloGrade_ is null, so pintaTitulo and tituloClick depend on one load having
        // finished.
        if (!modeloGrade_) {
            modeloGrade_ = new ui::ModeloGradeOrdem(cds_, grade_);
            modeloGrade_->defineColunas({{"SERIE", QStringLiteral("Série")},
                                         {"NUMERO", QStringLiteral("Número")},
                                         {"EMISSAO", QStringLiteral("Emissão")},
                                         {"CLIENTE", QStringLiteral("Cliente")},
                                         {"NOME_CLIENTE", QStringLiteral("Razão Social / Nome do Cliente")},
                                         {"TOTAL_NOTA", QStringLiteral("Total"), QStringLiteral(",0.00")},
                                         {"NUMERO_LOTE_NFE", QStringLiteral("Nº Lote")},
                                         {"STATUS_IMPRESSAO_NFE", QStringLiteral("Nota Impressa")},
                                         {"STATUS_ENVIO_NFE_EMAIL", QStringLiteral("E-mail Enviado")}});
            ui::ligaGrade(grade_, modeloGrade_);
            pintaTitulo(0);
        } else {
            modeloGrade_->recarrega();
        }
        ui::FonteDados::avisaMudanca(cds_);
        grade_->setFocus();
    }

    // Ends a half-made row edit first, then undoes the changes already posted but not saved, and
    // last drops the audit rows waiting for them: history must not be kept for changes that never
    // reached the database.
    void descartaPendentes() {
        if (cds_.active()) {
            cds_.cancel();
            if (cds_.changeCount() > 0) {
                cds_.cancelUpdates();
            }
        }
        descarta_historico_pendente();
    }

    // The header is told that all its columns changed, not just the new one, so the heading marked
    // before is painted again without its mark.
    void pintaTitulo(int coluna) {
        modeloGrade_->azul = coluna;
        Q_EMIT modeloGrade_->headerDataChanged(Qt::Horizontal, 0, modeloGrade_->columnCount() - 1);
    }

    // Sorts by the clicked heading. A column without an entry in kIndices, such as TOTAL_NOTA,
    // only gets the heading mark and the order stays; the "Nota Impressa" column is ignored
    // altogether. The choice is kept in indice_ for the next reload.
    void tituloClick(int coluna) {
        const std::string campo = modeloGrade_->colunas().at(static_cast<size_t>(coluna)).campo;
        if (campo == "STATUS_IMPRESSAO_NFE") {
            return;
        }
        pintaTitulo(coluna);
        for (const Indice& x : kIndices) {
            if (campo == x.campo) {
                indice_ = x.nome;
                cds_.setIndexName(indice_);
                modeloGrade_->recarrega();
                ui::FonteDados::avisaMudanca(cds_);
            }
        }
    }

    // The save every action ends with: the list and the cheque rows in one transaction.
    void grava_alteracoes_nota_fiscal(const RepeticaoGravacao& repeticao = RepeticaoGravacao{1}) {
        // Callers read this flag after the save to decide whether follow-up work may run. It also
        // stays false when there was nothing to save, so it means "no save failed" and not
        // "something was written".
        erro_gravacao_ = false;
        std::vector<db::ClientDataSet*> conjuntos{&cds_};
        // Only the cheques this window's cancellation or voiding took: the shared datasets may
        // hold what another window left.
        if (cheques_removidos_ && cheques_removidos_->active()) {
            conjuntos.push_back(cheques_removidos_);
        }
        // Taken off the window before anything can return or fail, so the cheques of one
        // cancellation are not carried into the save of a later, unrelated action.
        cheques_removidos_ = nullptr;
        bool pendente = false;
        for (db::ClientDataSet* c : conjuntos) {
            // cancel() drops a row edit that was never posted; only posted changes count as
            // pending. With none in either data set the function returns without opening a save or
            // showing a message.
            c->cancel();
            pendente = pendente || c->changeCount() > 0;
        }
        if (!pendente) {
            return;
        }
        // The changed invoices, their products and orders get their digests again, so that a
        // status written here does not read as a tampered row (a digest already broken stays so).
        EtapasGravacao etapas;
        // The steps are called with the position of the data set in `conjuntos`. Position 0 is the
        // invoice list; the cheque rows at position 1 need no digest work, so they are passed
        // over.
        etapas.antesAplicar = [this](std::size_t i) {
            if (i != 0) {
                return;
            }
            registros_hash.clear();
            std::vector<std::pair<int, int>> gravadas;
            // The change log is walked, not the list, so only invoices changed by this action are
            // gathered. Their keys are taken from the old values, which name the row as it still
            // stands in the database.
            for (db::Record* r : cds_.changeLog()) {
                const db::DeltaRecord d(cds_, *r, db::UpdateKind::Modify);
                gravadas.emplace_back(d.oldValue("SERIE").asInteger(), d.oldValue("NUMERO").asInteger());
                lista_hash_nota_gravada(gravadas.back().first, gravadas.back().second);
            }
            // The check runs before the write and grava_hash_registros after it. In the other
            // order this save's own change would already be in the rows when their digests were
            // examined.
            verifica_hash_registros(dm->Firebird);
            // A row this send claimed is written by the save's own transaction: the claim lets it
            // go only now, the moment before the write.
            for (const auto& chave : gravadas) {
                reservas_.erase(chave);
            }
        };
        etapas.depoisAplicar = [](std::size_t i) {
            if (i == 0) {
                grava_hash_registros(dm->Firebird);
            }
        };
        // One attempt by default, as before the digests were written here: a row another
        // workstation holds or wrote meanwhile is told at once, and the next query or send
        // brings it up to date.
        if (!salva_alteracoes(dm->Firebird, conjuntos, repeticao, etapas)) {
            // The list's own changes are not cancelled here; the reload that follows an action
            // drops what is left of them through descartaPendentes.
            erro_gravacao_ = true;
            // The cheque deletions belonged to this save only.
            for (std::size_t i = 1; i < conjuntos.size(); ++i) {
                conjuntos[i]->cancelUpdates();
            }
            return;
        }
        // The confirmation is worded from the current row, so the cursor must still be on the
        // invoice that was saved. Only cancelled and voided NF-e and NFC-e are announced; other
        // saves end silently, and their callers tell the user what is needed.
        const QString status = cds_.fieldByName("STATUS").asString();
        const QString numero = cds_.fieldByName("NUMERO").asString();
        if (status == QLatin1String("NFE Cancelada") || status == QLatin1String("NFCE Cancelada")) {
            mostra_mensagem(QStringLiteral("Nota Fiscal Nº ") + numero + QStringLiteral(" Cancelada com Sucesso. Verifique..."));
        } else if (status == QLatin1String("NFE Inutilizada") || status == QLatin1String("NFCE Inutilizada")) {
            mostra_mensagem(QStringLiteral("Nota Fiscal Nº ") + numero + QStringLiteral(" Inutilizada com Sucesso."));
        }
    }

    // Zero stands for "no row": the data set is closed or the list is empty. Actions test it
    // before they read any other field, since the field functions next to it do not check for a
    // row.
    int numero() { return cds_.active() && !cds_.isEmpty() ? cds_.fieldByName("NUMERO").asInteger() : 0; }
    QString status() { return cds_.fieldByName("STATUS").asString(); }
    QString identificacao() { return cds_.fieldByName("IDENTIFICACAO_ARQUIVO_XML_NFE").asString(); }
    // The identification is a file name made of the 44-digit access key and "-nfe.xml"; its first
    // 44 characters are the key. gravaResposta builds the same name from a key to find the row.
    QString chave() { return identificacao().left(44); }

    void focaGrade(const QString& mensagem) {
        mostra_mensagem(mensagem);
        grade_->setFocus();
    }

    // Takes the by-month setting from the component itself, so the path follows the folder layout
    // the component is configured with.
    QString caminhoXml(const QString& ident) const {
        return caminho_xml_nota(diretorio_servidor, empresa_atual, ident,
                                componentes_fiscais().ZxNFe1.Configuracoes().Arquivos().SepararPorMes());
    }

    // Opens a window of another unit by its screen name and restores this one's caption and
    // screen afterwards; false when that window is not in this build.
    bool abre(const QString& tela) {
        const bool aberta = abreTela(tela, this);
        // The caption and the rights screen are globals that the opened window replaces. They are
        // put back whether or not the window opened, so later messages and audit rows belong to
        // this window again.
        titulo_tela_atual = windowTitle();
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaNota);
        return aberta;
    }

    // Opens the invoice in its own screen, for NF-e only. Series and number travel in globals set
    // just before the call, and texto_retorno is emptied so that a text left by an earlier prompt
    // is not taken as part of the request.
    void duploClique() {
        if (modelo_ != QLatin1String("NFe") || numero() <= 0) {
            return;
        }
        serie_documento = cds_.fieldByName("SERIE").asString();
        numero_documento = numero();
        texto_retorno.clear();
        abre(kTelaNota);
    }

    void historico() {
        if (numero() <= 0) {
            return;
        }
        // filtro_relatorio is this window's list filter and also how the history screen is told
        // which record to show. It is lent for the call and restored; left as it was, the next
        // reload would apply the history's condition to the invoice list.
        const QString anterior = filtro_relatorio;
        filtro_relatorio = monta_filtro_historico_registro(cds_);
        abre(QStringLiteral("frmcons_historico_sistema"));
        filtro_relatorio = anterior;
    }

    void marcaPendente() {
        if (!marcar_pendente_->isEnabled() || numero() <= 0) {
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Deseja marcar a nota selecionada como ") + aspas(QStringLiteral("Pendente")) +
                                QStringLiteral("?"))) {
            return;
        }
        // Returns a generated invoice to pending, so it drops out of the sends, which take only
        // generated rows. The status is tested again after the question, and a row with another
        // status is left alone.
        if (status() == QLatin1String("NFE Gerada")) {
            cds_.edit();
            cds_.fieldByName("STATUS").setAsString(QStringLiteral("NFE Pendente"));
            cds_.post();
            grava_alteracoes_nota_fiscal();
            filtra_notas_fiscais();
        }
    }

    void btnemitir_nfeClick() { abre(kTelaNota); }

    void btnfiltroClick() {
        mostra_filtro_gerenciar_nfe(this);
        titulo_tela_atual = windowTitle();
        filtra_notas_fiscais();
        filtro_impressao_nfe_.clear();
    }

    // The filters are globals, so leaving empties them for whichever window uses them next.
    void btnsairClick() {
        filtro_relatorio.clear();
        parametros_filtro_nfe.clear();
        filtro_impressao_nfe_.clear();
        reject();
    }

    void btncarta_correcaoClick() {
        mostra_botao_novo_consulta = false;
        // The correction letter screen learns its invoice from these two globals. They go back to
        // zero afterwards, so a later opening of that screen is not tied to this invoice.
        serie_nota_carta_correcao = cds_.fieldByName("SERIE").asInteger();
        numero_nota_carta_correcao = numero();
        abre(QStringLiteral("frmmov_nota_fiscal_venda_carta_correcao"));
        serie_nota_carta_correcao = 0;
        numero_nota_carta_correcao = 0;
        filtra_notas_fiscais();
    }

    // ---- sending

    void btnenviarClick() {
        if (numero() < 1) {
            focaGrade(QStringLiteral("Não existem Notas Fiscais a serem enviadas. Verifique..."));
            return;
        }
        // The current row's status chooses the route: NF-e and NFC-e go out in batches through
        // enviaLote, NFS-e one by one in the loop below, and any other status is refused with a
        // message.
        const QString s = status();
        if (s == QLatin1String("NFE Gerada") || s == QLatin1String("NFCE Gerada")) {
            enviaLote();
        } else if (s == QLatin1String("NFSE Gerada")) {
            if (mostra_confirmacao(QStringLiteral("Deseja realmente enviar a(s) Nota(s) Fiscal(is) de Serviço?"))) {
                // One upload per listed row, each saved as it comes back.
                grade_->setUpdatesEnabled(false);
                // Each row is saved before the next one is sent, so what the municipality already
                // answered is stored even if a later upload fails. Painting is off during the walk
                // because the loop moves the grid's cursor from row to row.
                for (cds_.first(); !cds_.eof(); cds_.next()) {
                    envia_nfse(cds_);
                    grava_alteracoes_nota_fiscal();
                }
                grade_->setUpdatesEnabled(true);
                filtra_notas_fiscais();
            }
        } else {
            focaGrade(QStringLiteral("Nota Fiscal com status ") + aspas(s) +
                      QStringLiteral(". Somente é possível enviar Notas Fiscais com status ") + aspas(QStringLiteral("NFSE Gerada")) +
                      QStringLiteral("."));
        }
    }

    void enviaLote() {
        // The batch number of the current row is used for the question and for the names of the
        // old files removed below. What is sent is not limited to that batch: enviaPassos takes
        // all generated rows of the list.
        const QString lote_selecionado = cds_.fieldByName("NUMERO_LOTE_NFE").asString();
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Enviar a(s) Nota(s) Fiscal(is) do Lote Nº ") + lote_selecionado +
                                QStringLiteral(" ?"))) {
            return;
        }
        // Zero or less would load nothing in a pass and never end.
        const int por_lote = fiscal::campo_empresa("QUANTIDADE_NOTAS_LOTE").toInt();
        if (por_lote <= 0) {
            focaGrade(QStringLiteral("A Quantidade de Notas Fiscais por Lote deve ser maior que zero. Verifique..."));
            return;
        }
        inicia_barra_progresso(0, QStringLiteral("Enviando as Notas Fiscais. Aguarde..."));
        const QString pasta_lote = fiscal::pasta_documentos_nfe() + QStringLiteral("/Evento/Temp/");
        // Removes the request and receipt files an earlier send of this batch number left behind,
        // so they are not taken for files of the send about to start.
        QFile::remove(pasta_lote + lote_selecionado + QStringLiteral("-env-lot.xml"));
        QFile::remove(pasta_lote + lote_selecionado + QStringLiteral("-rec.xml"));
        grade_->setUpdatesEnabled(false);
        int autorizadas = 0;
        // Whatever the send throws goes on to the caller, but first painting is switched on again
        // and the progress bar closed; otherwise the window would stay frozen under the error
        // message.
        try {
            autorizadas = enviaPassos(por_lote);
        } catch (...) {
            grade_->setUpdatesEnabled(true);
            finaliza_barra_progresso();
            throw;
        }
        grade_->setUpdatesEnabled(true);
        finaliza_barra_progresso();
        // With nothing written there is nothing to print or announce, so the list is only
        // reloaded. Otherwise aposLote must run before any reload, since it looks for the new
        // authorisations in the list still in memory.
        if (autorizadas == 0) {
            filtra_notas_fiscais();
            return;
        }
        aposLote();
    }

    // The generated rows of the list, in its order: each is offered to the authority once per
    // click, so a rejected one does not push the last ones out of the send.
    int enviaPassos(int por_lote) {
        fiscal::TZxNFe& nfe = componentes_fiscais().ZxNFe1;
        const QString gerada = modelo_ == QLatin1String("NFCe") ? QStringLiteral("NFCE Gerada") : QStringLiteral("NFE Gerada");
        struct Linha {
            Carregada nota;
            int lote = 0;
        };
        // The list is copied into plain entries before the first send, because storing replies
        // moves the cursor and changes statuses. `lotes` has one batch number per listed row,
        // `linhas` only the generated rows, each with its position in `lotes`.
        std::vector<Linha> linhas;
        std::vector<int> lotes;
        cds_.first();
        while (!cds_.eof()) {
            lotes.push_back(cds_.fieldByName("NUMERO_LOTE_NFE").asInteger());
            if (status() == gerada) {
                // lotes already holds the current row at this point, so its size minus one is this
                // row's position: the third listed row gets 2.
                linhas.push_back({{cds_.fieldByName("SERIE").asInteger(), numero(), identificacao()},
                                  static_cast<int>(lotes.size()) - 1});
            }
            cds_.next();
        }
        // Whatever way the send ends, no claim outlives it.
        struct Libera {
            std::map<std::pair<int, int>, std::unique_ptr<db::Transaction>>& reservas;
            ~Libera() { reservas.clear(); }
        } libera{reservas_};
        int autorizadas = 0;
        size_t proxima = 0;
        while (proxima < linhas.size()) {
            // Each batch takes the next rows this workstation could claim.
            std::vector<const Linha*> reservadas;
            // `proxima` moves on whether or not a row could be claimed, so a row is tried once per
            // click and the outer loop has an end. With 50 per batch and 120 claimable rows the
            // batches have 50, 50 and 20; rows that could not be claimed do not use up a place.
            for (; proxima < linhas.size() && reservadas.size() < static_cast<size_t>(por_lote); ++proxima) {
                if (reserva(linhas[proxima].nota, gerada)) {
                    reservadas.push_back(&linhas[proxima]);
                }
            }
            // No claim succeeded although the walk above reached the end of the rows: the rest
            // belongs to other workstations or has changed status, so there is nothing to send.
            if (reservadas.empty()) {
                break;
            }
            nfe.NotasFiscais.Clear();
            std::vector<Carregada> carregadas;
            QString erro;
            for (const Linha* l : reservadas) {
                // An unreadable file is noted under its key and the loop goes on, so one bad file
                // does not hold back the rest of the batch. The collected text is shown with the
                // refusals after the send.
                try {
                    nfe.NotasFiscais.CarregaArquivo(texto(caminhoXml(l->nota.identificacao)), false);
                    carregadas.push_back(l->nota);
                } catch (const std::exception& e) {
                    adicionaErro(erro, l->nota.identificacao.left(44), qtexto(e.what()));
                }
            }
            // The batch takes the number of the row where the walk stopped.
            const int parada = std::min(static_cast<int>(lotes.size()) - 1, reservadas.back()->lote + 1);
            autorizadas += enviaUmLote(lotes[static_cast<size_t>(parada)], carregadas, erro);
            // The batch's rows not stored (refused, unreadable) are free for another send.
            reservas_.clear();
        }
        return autorizadas;
    }

    // Claims a listed generated row for this send: its lock, taken without waiting in a
    // transaction of its own, keeps other workstations sending at the same time from sending it
    // too, and ends with that transaction (at the row's save, or when this process dies). False
    // when another workstation holds the row or it is no longer generated: it is theirs to send.
    bool reserva(const Carregada& nota, const QString& gerada) {
        auto tx = reserva_para_envio(dm->Firebird, "MOV_NOTA_FISCAL_VENDA", empresa_atual, nota.serie, nota.numero,
                                     gerada, false);
        if (!tx) {
            return false;
        }
        // The lock lasts as long as the transaction object, so keeping it in the map is what keeps
        // the claim. Erasing the entry, in the save or at the end of the batch, lets the row go.
        reservas_[{nota.serie, nota.numero}] = std::move(tx);
        return true;
    }

    // Appends one invoice's problem to the text shown at the end, with a blank line between
    // entries. Both the refusals of the reply and the local loading errors come through here, so
    // the user gets a single message per batch.
    static void adicionaErro(QString& erro, const QString& chave, const QString& texto_erro) {
        if (!erro.isEmpty()) {
            erro += QStringLiteral("\n\n");
        }
        erro += QStringLiteral("NF-e: ") + chave + QLatin1Char('\n') + texto_erro;
    }

    int enviaUmLote(int lote, const std::vector<Carregada>& carregadas, QString erro) {
        fiscal::TZxNFe& nfe = componentes_fiscais().ZxNFe1;
        fiscal::TWebServices& ws = nfe.WebServices();
        QString erro_passo;
        // An exception does not yet mean that the send failed. If a reply status was received, the
        // protocols in it decide each invoice below; the exception's text is kept only when no
        // reply came at all.
        try {
            nfe.EnviaLoteNumero(lote, false, false, false);
        } catch (const std::exception& e) {
            if (ws.RetRecepcao.cStat < 1) {
                erro_passo = qtexto(e.what());
            }
        }
        // No status means there is no reply to read, so no row is touched and the batch counts as
        // zero. The reason shown is the exception's text or, without one, what the reception
        // service said.
        if (ws.RetRecepcao.cStat < 1) {
            if (erro_passo.isEmpty()) {
                erro_passo = qtexto(ws.Recepcao.xMotivo);
            }
            mostra_mensagem(QStringLiteral("Erro ao enviar as notas fiscais: \n\n") + erro_passo);
            return 0;
        }
        int autorizadas = 0;
        const QString recibo = qtexto(ws.RetRecepcao.ObtemRecibo());
        std::vector<std::pair<QString, QString>> duplicadas;
        const auto& protocolos = ws.RetRecepcao.RetornoRecibo->ProtDFe;
        // Bounded by both counts, so a reply with more protocols than loaded invoices, or fewer,
        // does not run past either list.
        for (size_t j = 0; j < protocolos.Count() && j < nfe.NotasFiscais.Count(); ++j) {
            const auto& p = protocolos.ObtemItem(j);
            const QString ch = qtexto(p.chDFe);
            int codigo = p.cStat;
            // Duplicates wait until the loop is over, because consultaDuplicada empties the
            // component's invoices and loads its own, and the loop still reads the loaded invoices
            // and the reply for the remaining protocols.
            if (codigo == 204) {
                // The authority already holds it: its protocol comes from a situation query.
                duplicadas.emplace_back(ch, apos_marcador(qtexto(p.xMotivo), QStringLiteral("nRec:")));
                continue;
            }
            // 100 is an authorisation; 110, 301 and 302 are denials. Both are final answers and
            // are written to the row, obtem_status_retorno_nfe choosing between "Autorizada" and
            // "Denegada". Any other code leaves the row as it was and goes into the error text.
            if (codigo == 100 || codigo == 110 || codigo == 301 || codigo == 302) {
                fiscal::NotaFiscal* nota = nullptr;
                // The invoice is found by its access key, not by the protocol's position, so the
                // XML stored in a row is that of the same key. If none matches, an empty text is
                // handed on.
                for (size_t k = 0; k < nfe.NotasFiscais.Count(); ++k) {
                    if (qtexto(nfe.NotasFiscais.ObtemItem(k).ObtemNumID()) == ch) {
                        nota = &nfe.NotasFiscais.ObtemItem(k);
                    }
                }
                if (gravaResposta(ch, codigo, recibo, qtexto(p.nProt), nota ? qtexto(nota->XMLGerado) : QString())) {
                    ++autorizadas;
                }
            } else {
                adicionaErro(erro, ch, QString::number(codigo) + QStringLiteral(" - ") + qtexto(p.xMotivo));
            }
        }
        for (const auto& [ch, recibo_anterior] : duplicadas) {
            autorizadas += consultaDuplicada(ch, recibo_anterior, erro);
        }
        if (!erro.isEmpty()) {
            mostra_mensagem(QStringLiteral("Erro ao enviar as seguintes notas fiscais: \n\n") + erro);
        }
        return autorizadas;
    }

    // Writes a reply into the row of the key (none in the list: nothing); true when written.
    bool gravaResposta(const QString& ch, int codigo, const QString& recibo, const QString& protocolo, const QString& xml) {
        // The row is found by the file name built from the key, which also moves the cursor to it.
        // The save, its message and aposAutorizacao all work on the current row, so this step has
        // to come first.
        if (!cds_.locate("IDENTIFICACAO_ARQUIVO_XML_NFE", {db::Value(ch + QStringLiteral("-nfe.xml"))})) {
            return false;
        }
        cds_.edit();
        cds_.fieldByName("STATUS").setAsString(obtem_status_retorno_nfe(modelo_, codigo));
        cds_.fieldByName("NUMERO_RECIBO_NFE").setAsString(recibo);
        cds_.fieldByName("PROTOCOLO_ENVIO_NFE").setAsString(protocolo);
        cds_.fieldByName("ARQUIVO_XML_NFE").setAsString(xml);
        cds_.post();
        // The authorisation's triggers take the invoice's products off stock: a product row
        // another workstation's save holds is waited for and the save run again, rather than
        // leaving unstored an invoice the authority holds (a row changed since it was listed is
        // still told at once).
        RepeticaoGravacao espera;
        espera.chave_lida = false;
        grava_alteracoes_nota_fiscal(espera);
        // Only once the row is stored as authorised: one refused here is brought up to date by
        // a later query, which then writes the return off.
        if (modelo_ == QLatin1String("NFe") && !erro_gravacao_) {
            aposAutorizacao();
        }
        // True means that the reply was put into a row, not that the save succeeded;
        // erro_gravacao_ tells that. enviaPassos adds these results up and enviaLote uses the sum
        // to choose between a plain reload and aposLote.
        return true;
    }

    int consultaDuplicada(const QString& ch, const QString& recibo, QString& erro) {
        fiscal::TZxNFe& nfe = componentes_fiscais().ZxNFe1;
        // Moves to the row of the duplicate, because identificacao() below reads the current row.
        // A key that is not in the list ends here without a query.
        if (!cds_.locate("IDENTIFICACAO_ARQUIVO_XML_NFE", {db::Value(ch + QStringLiteral("-nfe.xml"))})) {
            return 0;
        }
        try {
            nfe.NotasFiscais.Clear();
            nfe.NotasFiscais.CarregaArquivo(texto(caminhoXml(identificacao())), false);
            nfe.ConsultaSituacao();
        } catch (const std::exception& e) {
            adicionaErro(erro, ch, qtexto(e.what()));
            return 0;
        }
        const fiscal::TNFeConsulta& c = nfe.WebServices().Consulta;
        // Only a plain authorisation with a protocol number is accepted. Any other situation is
        // reported with its code and reason, and the row stays generated.
        if (c.cStat != 100 || c.nProt.empty()) {
            adicionaErro(erro, ch, QString::number(c.cStat) + QStringLiteral(" - ") + qtexto(c.xMotivo));
            return 0;
        }
        // The receipt comes from the duplicate's own message and belongs to the earlier send; the
        // protocol and the XML come from the situation query just made. From here the row is
        // treated like one authorised in this batch.
        return gravaResposta(ch, 100, recibo, qtexto(c.nProt),
                             qtexto(nfe.NotasFiscais.ObtemItem(0).XMLGerado))
                   ? 1
                   : 0;
    }

    // A return invoice takes its value off the referenced sale's titles; then the hook.
    void aposAutorizacao() {
        // The left joins keep the invoice's row even when it refers to no sale. The referenced
        // number is then null, fails the "greater than zero" test below and no title is touched.
        db::Statement st(dm->Firebird, R"sql(SELECT N.FINALIDADE_EMISSAO_NFE, R.SERIE, R.NUMERO, R.CLIENTE, R.CONVENIO, N.TOTAL_NOTA
FROM MOV_NOTA_FISCAL_VENDA N
LEFT JOIN MOV_IT_NOTA_VENDA_REFERENCIADA I ON I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO
LEFT JOIN MOV_NOTA_FISCAL_VENDA R ON R.EMPRESA = N.EMPRESA AND R.SERIE = I.SERIE_NOTA_FISCAL AND R.NUMERO = I.NUMERO_NOTA_FISCAL
WHERE N.EMPRESA = :EMPRESA AND N.SERIE = :SERIE AND N.NUMERO = :NUMERO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("SERIE") = cds_.fieldByName("SERIE").asInteger();
        st.param("NUMERO") = numero();
        st.execute();
        if (st.next() && st.field(0).asString() == QStringLiteral("Devolução") && st.field(2).asInteger() > 0) {
            // The values are copied before the statement is closed, as its fields cannot be read
            // afterwards, and it is closed before the write-off starts its own work on the
            // database.
            const QString serie = st.field(1).asString();
            const int num = st.field(2).asInteger(), cliente = st.field(3).asInteger(), convenio = st.field(4).asInteger();
            const double total = st.field(5).asDouble();
            st.close();
            abate_devolucao_titulos_nota(serie, num, cliente, total, convenio);
        } else {
            st.close();
        }
        fiscal::trata_nfe_autorizada(chave(), cds_.fieldByName("SERIE").asInteger(), numero());
    }

    // After a batch with authorised invoices: printing, the issue notice and labels.
    void aposLote() {
        // The list has not been reloaded since the send, so the rows just authorised are still in
        // it although they no longer match the Gerada filter. Printing and mailing below find them
        // by their new status; the reload has to stay at the very end.
        const QString lote = cds_.fieldByName("NUMERO_LOTE_NFE").asString();
        if (mostra_confirmacao(QStringLiteral("Desejas Imprimir a(s) Nota(s) Fiscal(is) do Lote Nº ") + lote + QStringLiteral(" ?"))) {
            // Where and how many copies are asked now, as "Imprimir" asks.
            contador_linhas_impressao = 0;
            mostra_destino_danfe(this);
            titulo_tela_atual = windowTitle();
            if (contador_linhas_impressao > 0) {
                imprimeAutorizadas();
            }
        }
        if (mostra_confirmacao(QStringLiteral("Desejas Enviar o Comunicado da NFe ao Cliente ?"))) {
            // A client without an address is reported by name and the walk goes on to the next
            // invoice, so one missing e-mail does not stop the other notices.
            paraCadaAutorizada([this] {
                if (cds_.fieldByName("EMAIL_CLIENTE").asString().trimmed().isEmpty()) {
                    mostra_mensagem(QStringLiteral("O Cliente ") + cds_.fieldByName("NOME_CLIENTE").asString() +
                                    QStringLiteral(" não Possui E-mail Cadastrado. Verifique..."));
                } else {
                    envia_email_nfe();
                }
            });
        }
        if (fiscal::campo_empresa("USA_EMISSAO_ETIQUETAS_GER_NFE") == QLatin1String("2") &&
            mostra_confirmacao(QStringLiteral("Deseja imprimir as etiquetas dos lotes?"))) {
            abre(QStringLiteral("frmmov_emissao_etiqueta_nota"));
        }
        filtra_notas_fiscais();
    }

    // Walks the list and runs `acao` on each row with status "NFE Autorizada", the cursor standing
    // on that row. An action that moves the cursor elsewhere would make the walk skip or repeat
    // rows.
    void paraCadaAutorizada(const std::function<void()>& acao) {
        cds_.first();
        while (!cds_.eof()) {
            if (status() == QLatin1String("NFE Autorizada")) {
                acao();
            }
            cds_.next();
        }
    }

    // ---- printing

    // The DANFE of each authorised row, `quantidade_copias` times.
    void imprimeAutorizadas() {
        imprime_danfe_notas_fiscais(quantidade_copias, true);
    }

    // The DANFE of the listed rows (only the authorised ones after a send) in one print job;
    // the rows are marked printed once the job went to the printer, and "&Não" in the printer
    // dialog prints and marks nothing.
    void imprime_danfe_notas_fiscais(int copias, bool so_autorizadas) {
        if (copias <= 0) {
            return;
        }
        fiscal::ComponentesFiscais& k = componentes_fiscais();
        // The component's own copy count stays at 1 because copies are made by loading each file
        // several times: three copies of two invoices load six documents, printed as one job with
        // the copies of an invoice together.
        k.ZxNFeDANFeRL1.DefineNumCopias(1);
        k.ZxNFeDANFeRL1.MostraPreview = false;
        k.ZxNFe1.NotasFiscais.Clear();
        std::vector<std::pair<int, int>> linhas;
        for (cds_.first(); !cds_.eof(); cds_.next()) {
            if (so_autorizadas && status() != QLatin1String("NFE Autorizada")) {
                continue;
            }
            for (int c = 0; c < copias; ++c) {
                k.ZxNFe1.NotasFiscais.CarregaArquivo(texto(caminhoXml(identificacao())), false);
            }
            // The keys are remembered because the cursor is past the end after the walk; the
            // marking loop below goes back to each row by series and number.
            linhas.emplace_back(cds_.fieldByName("SERIE").asInteger(), numero());
        }
        if (linhas.empty()) {
            return;
        }
        // The signatures are examined before a printer is asked for. A document that fails raises
        // Abort, so nothing of the job is printed and no row is marked.
        confirma_assinatura_nfe_carregada();
        const QString impressora = escolhe_impressora_danfe(this);
        if (impressora.isEmpty()) {
            return;
        }
        k.ZxNFeDANFeRL1.Impressora = impressora;
        k.ZxNFe1.NotasFiscais.ImprimeDANFE();
        // All the marks are posted first and saved together in one call, so a job needs one save
        // and not one per invoice.
        for (const auto& [serie, num] : linhas) {
            if (cds_.locate("SERIE;NUMERO", {db::Value(serie), db::Value(num)})) {
                cds_.edit();
                cds_.fieldByName("NOTA_FISCAL_IMPRESSA").setAsString(QStringLiteral("2"));
                cds_.post();
            }
        }
        grava_alteracoes_nota_fiscal();
    }

    // The row's DANFE written as PDF.
    void imprimeLinha() {
        fiscal::TZxNFe& nfe = componentes_fiscais().ZxNFe1;
        nfe.NotasFiscais.Clear();
        nfe.NotasFiscais.CarregaArquivo(texto(caminhoXml(identificacao())), false);
        // Works on the documents loaded just above, so it has to come after the load and before
        // the PDF is written. The path of the result is read afterwards from the DANFE component's
        // ArquivoPDF().
        confirma_assinatura_nfe_carregada();
        nfe.NotasFiscais.ImprimeDANFEPDF();
    }

    // The NFS-e is printed from the municipality's page. The link came from the municipal reply:
    // only a web address is handed to the desktop, never a file or program path.
    void imprimeNfse() {
        // Without an open data set or a row the address is empty; it then fails both prefix tests
        // and takes the same way out as an invoice that has no link.
        const QString url = cds_.active() && !cds_.isEmpty() ? urlNfse() : QString();
        if (url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
            url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
            // A web page goes to the desktop's browser (the tests' opener stands in for it).
            const bool aberto = abridor_arquivo_desktop ? abridor_arquivo_desktop(url) : QDesktopServices::openUrl(QUrl(url));
            if (!aberto) {
                mostra_mensagem(mensagem_erro_shell(31));
            }
            return;
        }
        mostra_mensagem(QStringLiteral("Link de acesso a impressão da NFS-e não encontrado!!! O sistema irá abrir a tela de consulta "
                                       "das notas emitidas na data de hoje."));
        // Without a usable link the user is passed to the query action, which asks for its own
        // confirmation.
        btnconsultar_nfeClick();
    }

    // The NFC-e receipt goes through the text-mode printing window, told what to print by the
    // hand-over values.
    void imprimeNfce() {
        if (status() != QLatin1String("NFCE Autorizada")) {
            focaGrade(QStringLiteral("Nota Fiscal com Status ") + aspas(status()) +
                      QStringLiteral(". Somente é Possível Imprimir Notas Fiscais com Status ") + aspas(QStringLiteral("NFCE Autorizada")) +
                      QStringLiteral("."));
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Imprimir a Nota Fiscal ?"))) {
            return;
        }
        // The printing window takes no arguments: the kind of document, client, number and series
        // are all left in globals, so they must be filled before abre.
        documento_referencia = QStringLiteral("NF");
        tipo_documento = QStringLiteral("NFC");
        cliente_selecionado = cds_.fieldByName("CLIENTE").asInteger();
        numero_documento = numero();
        serie_documento = cds_.fieldByName("SERIE").asString();
        abre(QStringLiteral("frmimprimir_dos"));
        filtra_notas_fiscais();
    }

    void btnimprimirClick() {
        if (nfse()) {
            imprimeNfse();
            return;
        }
        if (numero() <= 0) {
            focaGrade(QStringLiteral("Não Existem Notas Fiscais a serem Impressas. Verifique..."));
            return;
        }
        if (modelo_ == QLatin1String("NFCe")) {
            imprimeNfce();
            return;
        }
        if (modelo_ != QLatin1String("NFe")) {
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Imprimir a Nota Fiscal?"))) {
            return;
        }
        // The question is asked only when the user has no filter of their own, as && stops at the
        // first false part. "SIM" means the selected invoice alone, so the answer is negated to
        // give "whole batch".
        const bool lote_inteiro = filtro_relatorio.isEmpty() &&
                                  !mostra_confirmacao(QStringLiteral("Para imprimir somente a NFe selecionada clique em SIM.\r"
                                                                     "Para imprimir todas as NFe do lote ") +
                                                      cds_.fieldByName("NUMERO_LOTE_NFE").asString() +
                                                      QStringLiteral(" clique em NÃO."));
        // Prepares the rows to print as a one-time filter and its parameters. Values go in as
        // named parameters and not into the text, and each name used in the WHERE needs its entry
        // in parametros_impressao_.
        parametros_impressao_.clear();
        if (!filtro_relatorio.isEmpty()) {
            filtro_impressao_nfe_ = filtro_relatorio;
        } else if (!lote_inteiro) {
            filtro_impressao_nfe_ = QStringLiteral("WHERE (STATUS = 'NFE Autorizada') AND SERIE = :F_SERIE AND NUMERO = :F_NUMERO");
            parametros_impressao_ = {{"F_SERIE", db::Value(cds_.fieldByName("SERIE").asInteger())}, {"F_NUMERO", db::Value(numero())}};
        } else {
            // Returns are left out of a whole batch.
            filtro_impressao_nfe_ = QStringLiteral("WHERE (STATUS = 'NFE Autorizada') AND NUMERO_LOTE_NFE = :F_LOTE AND "
                                                   "(FINALIDADE_EMISSAO_NFE IS NULL OR FINALIDADE_EMISSAO_NFE <> :F_DEVOLUCAO)");
            parametros_impressao_ = {{"F_LOTE", db::Value(cds_.fieldByName("NUMERO_LOTE_NFE").asInteger())},
                                     {"F_DEVOLUCAO", db::Value(QStringLiteral("Devolução"))}};
        }
        // The reload narrows the list to just what is to be printed, so the print routine can take
        // each row. It is called with so_autorizadas false because, for NF-e, Imprimir is enabled
        // only under the Autorizada filter.
        filtra_notas_fiscais();
        contador_linhas_impressao = 0;
        mostra_destino_danfe(this);
        titulo_tela_atual = windowTitle();
        if (contador_linhas_impressao > 0) {
            imprime_danfe_notas_fiscais(quantidade_copias, false);
        }
        // Labels are offered only after a whole batch was chosen, and only to companies with the
        // setting on; after a single invoice or a filtered print the question does not appear.
        if (lote_inteiro && fiscal::campo_empresa("USA_EMISSAO_ETIQUETAS_GER_NFE") == QLatin1String("2") &&
            mostra_confirmacao(QStringLiteral("Deseja imprimir as etiquetas dos lotes?"))) {
            abre(QStringLiteral("frmmov_emissao_etiqueta_nota"));
        }
        filtro_impressao_nfe_.clear();
        parametros_impressao_.clear();
        // The list still holds the narrowed print selection, so it is loaded once more without the
        // one-time filter.
        filtra_notas_fiscais();
    }

    // The DANFE of the row as PDF, opened with its program.
    void btnvisualizarClick() {
        if (numero() < 1) {
            focaGrade(QStringLiteral("Não Existem Notas Fiscais a serem Visualizadas. Verifique..."));
            return;
        }
        inicia_barra_progresso(0, QStringLiteral("Gerando o PDF da Nota Fiscal. Aguarde..."));
        // The bar is closed on both ways out: an error, including the Abort of a failed signature
        // check, goes on to the caller after that.
        try {
            imprimeLinha();
        } catch (...) {
            finaliza_barra_progresso();
            throw;
        }
        finaliza_barra_progresso();
        // The wait needs both settings: the switch at "2" and a number of seconds above zero.
        // Blank or non-numeric seconds turn into 0 and the PDF is opened at once.
        if (empresa("AGUARDA_X_SEGUNDOS_PDF_NFE") == QLatin1String("2")) {
            if (const int segundos = empresa("QTDE_SEGUNDOS_PDF_NFE").trimmed().toInt(); segundos > 0) {
                espera_pdf_nfe(segundos);
            }
        }
        abre_arquivo_anexo(componentes_fiscais().ZxNFeDANFeRL1.ArquivoPDF());
    }

    // The stored XML in a file named by the key's digits, in the user's temporary folder.
    void btnvisualizar_xmlClick() {
        if (numero() < 1) {
            return;
        }
        // Shows the text stored in the invoice's row, not the file in the company's folder, so an
        // invoice whose authorised XML was not stored has nothing to show and is told so.
        const QString xml = cds_.fieldByName("ARQUIVO_XML_NFE").asString();
        if (xml.trimmed().isEmpty()) {
            focaGrade(QStringLiteral("A Nota Fiscal Nº ") + QString::number(numero()) +
                      QStringLiteral(" não possui o arquivo XML autorizado. Verifique..."));
            return;
        }
        QString arquivo;
        // On failure `arquivo` holds either the path that could not be written or the reason the
        // folder was unavailable, and the message shows whichever it is.
        if (!grava_xml_visualizacao(chave(), xml, numero(), arquivo)) {
            focaGrade(QStringLiteral("Impossível criar o arquivo ") + arquivo + QStringLiteral(". Verifique..."));
            return;
        }
        abre_arquivo_anexo(arquivo);
    }

    void btnemailClick() {
        if (numero() <= 0) {
            focaGrade(QStringLiteral("Não Existem Notas Fiscais a serem Enviadas. Verifique..."));
            return;
        }
        // The row's status chooses the notice: issue or cancellation, NF-e or NFS-e. Each one is
        // confirmed first and followed by a reload; with any other status nothing is sent.
        const QString s = status();
        if (s == QLatin1String("NFE Autorizada")) {
            if (mostra_confirmacao(QStringLiteral("Deseja realmente enviar um e-mail ao cliente?"))) {
                envia_email_nfe();
                filtra_notas_fiscais();
            }
        } else if (s == QLatin1String("NFSE Autorizada")) {
            if (mostra_confirmacao(QStringLiteral("Deseja realmente enviar um e-mail ao cliente?"))) {
                envia_email_nfse();
                filtra_notas_fiscais();
            }
        } else if (s == QLatin1String("NFE Cancelada")) {
            if (mostra_confirmacao(QStringLiteral("Deseja enviar o comunicado de cancelamento da NFe ao cliente?"))) {
                envia_email_cancelamento_nfe();
                filtra_notas_fiscais();
            }
        } else if (s == QLatin1String("NFSE Cancelada")) {
            if (mostra_confirmacao(QStringLiteral("Deseja enviar o comunicado de cancelamento da NFS-e ao cliente?"))) {
                envia_email_cancelamento_nfse();
                filtra_notas_fiscais();
            }
        } else {
            focaGrade(QStringLiteral("Nota Fiscal com Status ") + aspas(s) +
                      QStringLiteral(". Somente é Possível Enviar E-mail de Notas Fiscais com Status ") +
                      aspas(QStringLiteral("NFE Autorizada")) + QStringLiteral("."));
        }
    }

    // ---- mail

    static QString empresa(const char* coluna) { return fiscal::campo_empresa(coluna); }

    QString saudacao(bool com_transportador) {
        QString g = QStringLiteral("Prezado Cliente.: ") + cds_.fieldByName("NOME_CLIENTE").asString() + QStringLiteral("\r\n\n");
        if (com_transportador && avisaTransportador()) {
            g += QStringLiteral("Prezado Transportador.: ") + cds_.fieldByName("NOME_TRANSPORTADORA").asString() +
                 QStringLiteral("\r\n\n\n");
        }
        return g;
    }

    // Two conditions: the flag asks for the carrier to be told and the carrier has a non-blank
    // address. The greeting and the recipient list both use this test, so a carrier is greeted
    // only in a message that also goes to it.
    bool avisaTransportador() {
        return cds_.fieldByName("ENVIAR_NFE_TRANSPORTADORA").asString() == QLatin1String("2") &&
               !cds_.fieldByName("EMAIL_TRANSPORTADORA").asString().trimmed().isEmpty();
    }

    // The company's lines of the signature, each ended by `quebra`; the HTML layout shows the
    // phone and fax when not blank, the text ones when they hold digits.
    static QString assinaturaEmpresa(const QString& quebra, bool html, bool com_fax) {
        // Hands over `empresa` as the function that reads a company column, so the shared
        // signature routine can fetch the fields it needs without knowing this window.
        return assinatura_empresa_email(&empresa, quebra, html, com_fax);
    }

    static QString usuario(const char* coluna) {
        // A column that the user query does not have gives an empty text and not an error, so a
        // signature can still be built without it.
        const db::Field* f = dm->qryusuario_sistema.findField(coluna);
        return f ? f->asString() : QString();
    }

    // The company's text signature and the user, as the issue (or the cancellation) notice ends.
    static QString assinatura(bool cancelamento, bool com_fax = true) {
        const QString s = assinaturaEmpresa(QStringLiteral("\r\n"), false, com_fax);
        const QString nome = usuario("NOME"), departamento = usuario("DESCRICAO_DEPARTAMENTO_EMPRESA");
        return s + (cancelamento ? QStringLiteral("\r\n\r\n") + nome + QStringLiteral("\r\n") + departamento + QStringLiteral("\r\n")
                                 : QStringLiteral("\r\n") + nome + QStringLiteral("\r\n") + departamento + QStringLiteral("\r\n\n"));
    }

    // Padded on the left to six digits for subjects and texts: 123 becomes 000123.
    QString numeroNota() { return completa_zeros_esquerda(QString::number(numero()), 6); }
    QString valorNota() { return ui::formataNumero(cds_.fieldByName("TOTAL_NOTA").asFloat(), QStringLiteral(",0.00")); }

    QString numeroNfse() { return completa_zeros_esquerda(cds_.fieldByName("NUMERO_NFSE").asString().trimmed(), 6); }
    QString urlNfse() { return cds_.fieldByName("URL_NFSE").asString().trimmed(); }

    static constexpr const char* kPortal = "https://www.nfe.fazenda.gov.br/portal";
    static constexpr const char* kHostPortal = "www.nfe.fazenda.gov.br";
    // The portal's content code of its NF-e summary query.
    static constexpr const char* kConteudoResumo = "7PhJ+gAVw2g=";

    // The first sales order the invoice's lines came from, as the HTML notice names it.
    QString pedidoNota() {
        // Only lines that came from an order are considered, and the lowest SEQ wins, so an
        // invoice made from several orders names the one of its first such line.
        db::Statement st(dm->Firebird,
                         "SELECT FIRST 1 NUMERO_PEDIDO_IMPORTADO FROM MOV_IT_NOTA_VENDA_PRODUTO WHERE EMPRESA = :EMPRESA "
                         "AND SERIE = :SERIE AND NUMERO = :NUMERO AND NUMERO_PEDIDO_IMPORTADO IS NOT NULL ORDER BY SEQ");
        st.param("EMPRESA") = empresa_atual;
        st.param("SERIE") = cds_.fieldByName("SERIE").value();
        st.param("NUMERO") = numero();
        st.execute();
        const QString pedido = st.next() ? st.field(0).asString() : QString();
        st.close();
        return completa_zeros_esquerda(pedido, 6);
    }

    // The boletos of the invoice's open instalments, saved by the receivables print options as
    // PDFs in the temporary folder and attached after the DANFE and the XML: asked only when the
    // invoice still owes, an active account issues boletos and the invoice is a sale.
    QStringList boletos_da_nota(const QString& pergunta) {
        // These globals tell the receivables print window which document to work on and also serve
        // as the parameters of the balance query below, so the balance tested and the boletos made
        // refer to the same invoice.
        documento_referencia = QStringLiteral("NF");
        tipo_documento = QStringLiteral("NF");
        cliente_selecionado = cds_.fieldByName("CLIENTE").asInteger();
        numero_documento = numero();
        serie_documento = cds_.fieldByName("SERIE").asString();
        db::Statement saldo(dm->Firebird, R"sql(SELECT COALESCE(SUM(SALDO), 0) FROM MOV_CONTAS_RECEBER
WHERE EMPRESA = :EMPRESA AND CAIXA = 'NF' AND DOCUMENTO = 'NF' AND CLIENTE = :CLIENTE AND NUMERO = :NUMERO
  AND SERIE = :SERIE)sql");
        saldo.param("EMPRESA") = empresa_atual;
        saldo.param("CLIENTE") = cliente_selecionado;
        saldo.param("NUMERO") = numero_documento;
        saldo.param("SERIE") = serie_documento;
        saldo.execute();
        // The open balance is the sum over all the invoice's titles, with COALESCE giving 0 when
        // it has none; a paid invoice and one without titles therefore both end without a
        // question.
        const double aberto = saldo.next() ? saldo.field(0).asDouble() : 0;
        saldo.close();
        db::Statement contas(dm->Firebird, R"sql(SELECT COUNT(*) FROM CAD_CONTA
WHERE EMPRESA = :EMPRESA AND GERA_BOLETO_BANCARIO = '2' AND COALESCE(INATIVO, '1') <> '2')sql");
        contas.param("EMPRESA") = empresa_atual;
        contas.execute();
        const int emitem = contas.next() ? contas.field(0).asInteger() : 0;
        contas.close();
        // The tests run from left to right and the question comes last, so the user is asked only
        // when boletos can be made. The value "1" marks a sale here, while removeCheques takes "2"
        // as an entry.
        if (aberto <= 0 || emitem == 0 || cds_.fieldByName("NOTA_FISCAL_ENTRADA").asString() != QLatin1String("1") ||
            !mostra_confirmacao(pergunta)) {
            return {};
        }
        // Boleto files an earlier notice left go first: only what this run saves is attached,
        // never another invoice's boletos when the boleto window prints nothing.
        const QString pasta = pasta_temporaria_programa();
        QStringList arquivos;
        // Builds the ten names Boleto_01.pdf to Boleto_10.pdf, two digits wide, and deletes each.
        // The same list is used afterwards to pick up what was made, so an eleventh instalment
        // would need this limit raised.
        for (int parcela = 1; parcela <= 10; ++parcela) {
            arquivos << QDir(pasta).filePath(QStringLiteral("Boleto_%1.pdf").arg(parcela, 2, 10, QLatin1Char('0')));
            QFile::remove(arquivos.back());
        }
        // 4: the boleto window saves each boleto as Boleto_NN.pdf instead of printing it.
        contador_linhas_impressao = 4;
        // The options window is worked by code: its boleto option is checked and its button
        // clicked, without the window being shown from here. Both are found by object name, and if
        // one is missing its step is left out.
        if (auto opcao = criaTela(QStringLiteral("frmmov_contas_receber_opcao_impressao"), this)) {
            if (auto* boleto = opcao->findChild<QRadioButton*>(QStringLiteral("rbboleto_bancario"))) {
                boleto->setChecked(true);
            }
            if (auto* selecionar = opcao->findChild<QPushButton*>(QStringLiteral("btnselecionar"))) {
                selecionar->click();
            }
        }
        titulo_tela_atual = windowTitle();
        QStringList boletos;
        // Whether the boletos were made is judged by the files found and not by an answer from the
        // window. If none exist the list is empty and the notice goes out with its usual
        // attachments.
        for (const QString& arquivo : arquivos) {
            if (QFileInfo::exists(arquivo)) {
                boletos << arquivo;
            }
        }
        return boletos;
    }

    // The issue notice: DANFE as PDF and the XML attached, queued through the mail routine.
    void envia_email_nfe() {
        fiscal::TZxNFe& nfe = componentes_fiscais().ZxNFe1;
        const QString xml = caminhoXml(identificacao());
        nfe.NotasFiscais.Clear();
        nfe.NotasFiscais.CarregaArquivo(texto(xml), false);
        confirma_assinatura_nfe_carregada();
        nfe.NotasFiscais.ImprimeDANFEPDF();  // the notice's attachment
        const QString pdf = componentes_fiscais().ZxNFeDANFeRL1.ArquivoPDF();
        QString para = cds_.fieldByName("EMAIL_CLIENTE").asString().trimmed();
        // Joins addresses with a semicolon but puts none in front of the first one, so a client
        // without an address does not leave an empty entry at the start.
        const auto junta = [&para](const QString& outro) { para = para.isEmpty() ? outro : para + QLatin1Char(';') + outro; };
        if (avisaTransportador()) {
            junta(cds_.fieldByName("EMAIL_TRANSPORTADORA").asString().trimmed());
        }
        // The accounting office gets a copy when its switch is "2" and its address is filled in;
        // it is added to the same recipient text as the client and the carrier.
        if (empresa("ENVIA_XML_NFE_CONTABILIDADE") == QLatin1String("2") && !empresa("EMAIL_CONTABILIDADE").trimmed().isEmpty()) {
            junta(empresa("EMAIL_CONTABILIDADE").trimmed());
        }
        const QString anexo =
            QStringLiteral("          Anexo a este e-mail você estará recebendo a DANFE(Documento Auxiliar da Nota Fiscal Eletrônica) e "
                           "o arquivo XML, devendo este ser armazenado eletronicamente pela sua empresa pelo prazo de 05(cinco) anos, "
                           "conforme previsto na Legislação Tributária (Art. 173 do Código Tributário Nacional e 4º da Lei 5.172 de "
                           "25/10/1966).");
        const QString recebendo = QStringLiteral("          Você está Recebendo a Nota Fiscal Nº ") + numeroNota() + QStringLiteral(" Série ") +
                                  cds_.fieldByName("SERIE").asString() + QStringLiteral(" da ") + empresa("NOME") +
                                  QStringLiteral(", no Valor de R$ ") + valorNota() + QStringLiteral(" Reais.");
        const QString certifica = QStringLiteral("          Para se Certificar que esta NF-e é válida, queira por favor consultar sua "
                                                 "autenticidade no site ") +
                                  QLatin1String(kPortal) + QStringLiteral(", utilizando a chave de acesso ") + chave() +
                                  QStringLiteral(" contida no DANFE.");
        QString corpo;
        QString tipo = QStringLiteral("Normal");
        // Three layouts: the company's own HTML text, the plain text with the company and user
        // signature, and, when a personalised signature is in use, a text ending after the key,
        // without those signature lines.
        if (empresa("USA_LAYOUT_ESPECIFICO_EMAIL_NF") == QLatin1String("2")) {
            const QString br = QStringLiteral("<br /><br />\r\n\n");
            const QString host = QLatin1String(kHostPortal);
            const QString consulta = QLatin1String(kPortal) + QStringLiteral("/consulta.aspx?tipoConsulta=resumo&amp;tipoConteudo=") +
                                     QLatin1String(kConteudoResumo);
            tipo = QStringLiteral("HTML");
            // chopped(1) takes off the full stop that ends `recebendo`, so the order number can
            // continue the sentence: "... Reais, referente ao Pedido Nº 000123."
            corpo = saudacao(true) + QStringLiteral("          Este é um e-mail automático, favor não responder.") + br +
                    recebendo.chopped(1) + QStringLiteral(", referente ao Pedido Nº ") + pedidoNota() + QLatin1Char('.') + br + anexo + br +
                    QStringLiteral("          Para se Certificar que esta NF-e é válida, queira por favor consultar sua autenticidade no "
                                   "site <a href=\"") +
                    QLatin1String(kPortal) + QStringLiteral("\">") + host + QStringLiteral("</a> > <a href=\"") + consulta +
                    QStringLiteral("\">Consulta Resumo da NFe</a>, utilizando a chave de acesso ") + chave() +
                    QStringLiteral(" contida no DANFE.<br /><br />\r\n\n\nInformações importantes:<br />\r\n\n"
                                   "- O prazo de entrega é contado em dias úteis, não incluindo sábados, domingos e feriados.<br />\r\n\n"
                                   "- <b>Dias úteis para entrega: de segunda a sexta-feira, das 8h às 18h.</b><br /><br />\r\n\n"
                                   "Obrigado, <br />\r\n\n") +
                    empresa("NOME") + QStringLiteral("<br />\r\n") + assinaturaEmpresa(QStringLiteral("<br />\r\n"), true, true) +
                    QStringLiteral("<br /><br />\r\n\n") + usuario("NOME") + QStringLiteral("<br />\r\n") +
                    usuario("DESCRICAO_DEPARTAMENTO_EMPRESA") + QStringLiteral("\r\n");
        } else if (empresa("USA_ASS_EMAIL_PERSONALIZADA") != QLatin1String("2")) {
            corpo = saudacao(true) + recebendo + QStringLiteral("\r\n\n") + anexo + QStringLiteral("\r\n\n") + certifica +
                    QStringLiteral("\r\n\n\nSAUDAÇÕES\r\n\n") + empresa("NOME") + QStringLiteral("\r\n") + assinatura(false);
        } else {
            corpo = saudacao(true) + recebendo + QStringLiteral("<br /><br />") + anexo + QStringLiteral("<br /><br />") + certifica +
                    QStringLiteral("<br /><br />");
        }
        // The PDF and the XML take the first two places and the boletos, if any, follow. The
        // boleto question comes up here, after the DANFE is ready and before the message is
        // queued.
        QStringList anexos{pdf, xml};
        anexos += boletos_da_nota(QStringLiteral("Desejas Gerar e Enviar os Boletos da Nota Fiscal?"));
        // When the mail routine reports failure the function ends before the row is touched, so
        // "E-mail Enviado" keeps showing "Não" and the notice can be tried again.
        if (!envia_email(dm->Firebird, QStringLiteral("Comunicado da Emissão da NFe Nº ") + numeroNota(), corpo, tipo,
                         QStringLiteral("Nota Fiscal Venda"), {para}, anexos)) {
            return;
        }
        cds_.edit();
        cds_.fieldByName("COMUNICADO_ENVIO_NFE_POR_EMAIL").setAsString(QStringLiteral("2"));
        cds_.post();
        grava_alteracoes_nota_fiscal();
    }

    void envia_email_cancelamento_nfe() {
        QString para = cds_.fieldByName("EMAIL_CLIENTE").asString().trimmed();
        if (avisaTransportador()) {
            para += QLatin1Char(';') + cds_.fieldByName("EMAIL_TRANSPORTADORA").asString().trimmed();
        }
        const QString corpo = saudacao(true) + QStringLiteral("          Comunicamos que a Nota Fiscal Nº ") + numeroNota() +
                              QStringLiteral(" Série ") + cds_.fieldByName("SERIE").asString() + QStringLiteral(" da ") + empresa("NOME") +
                              QStringLiteral(", no Valor de R$ ") + valorNota() +
                              QStringLiteral(" Reais foi Cancelada.\r\n\n          Para se Certificar que esta NF-e está Cancelada, "
                                             "queira por favor consultar sua autenticidade no site ") +
                              QLatin1String(kPortal) + QStringLiteral(", utilizando a chave de acesso ") + chave() +
                              QStringLiteral("\r\n\n\nSAUDAÇÕES\r\n\n") + empresa("NOME") + QStringLiteral("\r\n") + assinatura(true);
        // No mark is written to the invoice for a cancellation notice: the sent flag records the
        // issue notice only, so there is nothing to save after this call.
        envia_email(dm->Firebird, QStringLiteral("Comunicado de Cancelamento da NF-e"), corpo, QStringLiteral("Normal"),
                    QStringLiteral("Nota Fiscal Venda"), {para}, {QString()});
    }

    // The NFS-e issue notice: the municipal link in the text, nothing attached.
    void envia_email_nfse() {
        const QString recebendo = QStringLiteral("          Você está recebendo acesso à Nota Fiscal de Serviço nº ") + numeroNfse() +
                                  QStringLiteral(" da ") + empresa("NOME") + QStringLiteral(", no valor de R$ ") + valorNota() +
                                  QStringLiteral(" reais.");
        QString corpo;
        if (empresa("USA_ASS_EMAIL_PERSONALIZADA") != QLatin1String("2")) {
            corpo = saudacao(false) + recebendo + QStringLiteral("\r\n\n          A nota pode ser acessada através do link ") + urlNfse() +
                    QStringLiteral(".\r\n\nSAUDAÇÕES\r\n\n") + empresa("NOME") + QStringLiteral("\r\n") + assinatura(false, false);
        } else {
            corpo = saudacao(false) + recebendo + QStringLiteral("<br /><br />          A nota pode ser acessada através do link <a href=\"") +
                    urlNfse() + QStringLiteral("\">") + urlNfse() + QStringLiteral("</a><br /><br />");
        }
        // The two empty entries take the places that the PDF and the XML have in the NF-e notice,
        // so the boletos start at the third place in both.
        QStringList anexos{QString(), QString()};
        anexos += boletos_da_nota(QStringLiteral("Deseja gerar e enviar os boletos da Nota Fiscal?"));
        if (!envia_email(dm->Firebird, QStringLiteral("Comunicado de emissão da NFSe nº ") + numeroNfse(), corpo,
                         QStringLiteral("Normal"), QStringLiteral("Nota Fiscal Venda"),
                         {cds_.fieldByName("EMAIL_CLIENTE").asString().trimmed()}, anexos)) {
            return;
        }
        // As with the NF-e, the sent mark is set only once the mail routine has accepted the
        // message, and it is saved at once.
        cds_.edit();
        cds_.fieldByName("COMUNICADO_ENVIO_NFE_POR_EMAIL").setAsString(QStringLiteral("2"));
        cds_.post();
        grava_alteracoes_nota_fiscal();
    }

    void envia_email_cancelamento_nfse() {
        const QString corpo = saudacao(false) + QStringLiteral("          Comunicamos que a Nota Fiscal de Serviço Nº ") + numeroNfse() +
                              QStringLiteral(" da ") + empresa("NOME") + QStringLiteral(", no Valor de R$ ") + valorNota() +
                              QStringLiteral(" Reais foi Cancelada.\r\n\n          Para se Certificar que esta NF-e está Cancelada, "
                                             "queira por favor consultar sua autenticidade através do link ") +
                              urlNfse() + QStringLiteral("\r\n\n\nSAUDAÇÕES\r\n\n") + empresa("NOME") + QStringLiteral("\r\n") +
                              assinatura(true);
        envia_email(dm->Firebird, QStringLiteral("Comunicado de Cancelamento da NFS-e"), corpo, QStringLiteral("Normal"),
                    QStringLiteral("Nota Fiscal Venda"), {cds_.fieldByName("EMAIL_CLIENTE").asString().trimmed()}, {QString()});
    }

    // ---- query, cancellation, voiding, status

    void btnconsultar_nfeClick() {
        // NFS-e is handled before the test for a selected row, so the query can also be reached
        // with an empty list, as imprimeNfse does when it has no link. Without a confirmation
        // nothing was changed and the save returns at once.
        if (nfse()) {
            if (mostra_confirmacao(QStringLiteral("Desejas Realmente Consultar a Nota Fiscal de Serviço ?"))) {
                consulta_nfse(cds_);
            }
            grava_alteracoes_nota_fiscal();
            filtra_notas_fiscais();
            return;
        }
        if (numero() <= 0) {
            focaGrade(QStringLiteral("Não Existem Notas Fiscais a serem Consultadas. Verifique..."));
            return;
        }
        if (status() == palavra("Pendente")) {
            focaGrade(QStringLiteral("Nota Fiscal com Status ") + aspas(status()) + QStringLiteral(". Impossível Consultar a Nota Fiscal"));
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Consultar a Nota Fiscal ?"))) {
            return;
        }
        inicia_barra_progresso(0, QStringLiteral("Consultando a Nota Fiscal. Aguarde..."));
        fiscal::TZxNFe& nfe = componentes_fiscais().ZxNFe1;
        try {
            nfe.NotasFiscais.Clear();
            nfe.NotasFiscais.CarregaArquivo(texto(caminhoXml(identificacao())), false);
            // Its text goes back into the invoice when authorised.
            confirma_assinatura_nfe_carregada();
            nfe.ConsultaSituacao();
        } catch (...) {
            finaliza_barra_progresso();
            throw;
        }
        // The reply is judged by its code, whatever the local status says. The row is still the
        // one whose file was loaded, since nothing between the load and this point moves the
        // cursor.
        const fiscal::TNFeConsulta& c = nfe.WebServices().Consulta;
        const QString n = QString::number(numero());
        bool autorizada = false;
        const QString retorno = QStringLiteral("\r\rRetorno da Resposta..: ") + qtexto(c.xMotivo);
        // Only a generated or sent row is promoted to authorised, and only then does `autorizada`
        // start the follow-up work below. A row already stored as authorised falls to the next
        // branch, which just informs, so repeating the query does not write a return off twice.
        if (c.cStat == 100 && (status() == palavra("Gerada") || status() == palavra("Enviada"))) {
            cds_.edit();
            cds_.fieldByName("STATUS").setAsString(palavra("Autorizada"));
            cds_.fieldByName("PROTOCOLO_ENVIO_NFE").setAsString(qtexto(c.nProt));
            // An empty text is not copied, so a query that gave back no XML does not wipe out the
            // one the invoice already has.
            if (!nfe.NotasFiscais.ObtemItem(0).XMLGerado.empty()) {
                cds_.fieldByName("ARQUIVO_XML_NFE").setAsString(qtexto(nfe.NotasFiscais.ObtemItem(0).XMLGerado));
            }
            cds_.post();
            autorizada = true;
            mostra_mensagem(QStringLiteral("A Nota Fiscal Nº ") + n + QStringLiteral(" foi Autorizada com Sucesso. Verifique...") + retorno);
        } else if (c.cStat == 100) {
            mostra_mensagem(QStringLiteral("A Nota Fiscal Nº ") + n + QStringLiteral(" Encontra-se Autorizada. Verifique...") + retorno);
        } else if (c.cStat == 101) {
            cds_.edit();
            cds_.fieldByName("STATUS").setAsString(palavra("Cancelada"));
            cds_.fieldByName("PROTOCOLO_ENVIO_NFE").setAsString(qtexto(c.nProt));
            cds_.post();
            mostra_mensagem(QStringLiteral("A Nota Fiscal Nº ") + n + QStringLiteral(" Encontra-se Cancelada. Verifique...") + retorno);
        } else {
            mostra_mensagem(QStringLiteral("O Sistema Encontrou Problemas na Consulta da Nota Fiscal Nº ") + n +
                            QStringLiteral(". Verifique...\r\rMotivo..: ") + qtexto(c.xMotivo));
        }
        grava_alteracoes_nota_fiscal();
        // An invoice the send left unauthorised here (no reply, or its save refused) is stored
        // as authorised now: a return takes its value off the returned sale's titles then.
        if (autorizada && !erro_gravacao_) {
            if (modelo_ == QLatin1String("NFe")) {
                aposAutorizacao();
            } else {
                fiscal::trata_nfe_autorizada(chave(), cds_.fieldByName("SERIE").asInteger(), numero());
            }
        }
        finaliza_barra_progresso();
        filtra_notas_fiscais();
    }

    // The cheque situation of the invoice; false when the user left it unconfirmed or the gate
    // could not be opened: without its answer nothing goes to the authority. A title another
    // document took stops it before that.
    bool situacaoCheques(const QString& acao) {
        // Titles taken by another document are looked for first, as there is no point in asking
        // about cheques for an invoice that cannot be cancelled. The function returns the refusal
        // text, and an empty one means there is no obstacle.
        const QString vinculados = recusa_titulos_vinculados_nota(dm->Firebird, cds_, acao);
        if (!vinculados.isEmpty()) {
            focaGrade(vinculados);
            return false;
        }
        const TelaChequesNota gate = entrega_chave_cheques_nota(cds_);
        // The cheque window answers through this global. It is set to false before the window
        // opens, so closing the window without confirming, or a "true" left from an earlier use,
        // does not count as consent.
        confirmado = false;
        if (!abre(gate.tela)) {
            mostra_mensagem(QStringLiteral("A tela ") + aspas(gate.titulo) +
                            QStringLiteral(" não está disponível nesta versão do sistema. A operação não foi realizada."));
            return false;
        }
        return confirmado;
    }

    // Asks, has the cheques confirmed and reads the reason (`do_que`: "do Cancelamento", ...);
    // empty when the user gave up or the reason was refused.
    QString confirmaMotivo(const QString& pergunta, const QString& do_que) {
        // The action's name for the refusal message is derived from `do_que`; anything other than
        // "do Cancelamento" counts as voiding. The order is question, cheques, reason: the ||
        // stops at the first refusal, so later steps are not shown.
        const QString acao = do_que == QLatin1String("do Cancelamento") ? QStringLiteral("Cancelar")
                                                                         : QStringLiteral("Inutilizar");
        if (!mostra_confirmacao(pergunta) || !situacaoCheques(acao)) {
            return {};
        }
        return motivo(QStringLiteral("Digite o Motivo ") + do_que + QStringLiteral(" da Nota Fiscal"),
                      QStringLiteral("O Motivo ") + do_que +
                          QStringLiteral(" da Nota Fiscal deve conter no Mínimo 15 Caracteres. Verifique..."));
    }

    // The row as the authority left it; its cheques go with the row's save.
    void baixaNota(const QString& novo_status, const QString& razao, const char* campo_protocolo, const QString& protocolo,
                   int situacao) {
        // Called only after the authority accepted the request. The protocol field is chosen by
        // the caller, as cancellation and voiding keep theirs in different columns. The changes
        // are only posted here; the caller's save writes them and the cheque deletions in one
        // transaction.
        cds_.edit();
        cds_.fieldByName("STATUS").setAsString(novo_status);
        cds_.fieldByName("MOTIVO_CANCELAMENTO").setAsString(razao);
        cds_.fieldByName(campo_protocolo).setAsString(protocolo);
        cds_.fieldByName("SITUACAO_DOCUMENTO_FISCAL").setValue(db::Value(situacao));
        cds_.post();
        removeCheques();
    }

    // The reason prompt; empty when refused (after telling why).
    QString motivo(const QString& titulo, const QString& curto) {
        // The prompt is a general-purpose window set up through globals: caption, field type and a
        // limit of 100 characters. The answer comes back in texto_retorno, emptied first so that
        // giving up leaves an empty reason and not the previous one.
        titulo_campo_consulta = titulo;
        tipo_campo_consulta = QStringLiteral("ftString");
        tamanho_campo_consulta = 100;
        texto_retorno.clear();
        mostra_consulta(this);
        titulo_tela_atual = windowTitle();
        const QString m = texto_retorno.trimmed().toUpper();
        // The length is measured after trimming, so blanks around the text do not help: "  ERRO DE
        // PRECO  " has 13 characters left and is refused, as is an empty answer.
        if (m.size() < 15) {
            focaGrade(curto);
            return {};
        }
        return m;
    }

    // The cheques that settled the invoice's instalments, deleted with the row's save.
    void removeCheques() {
        // "2" marks an entry invoice, and the flag tells abre_cheques_nota which kind it is
        // dealing with. The deletions are only prepared in the shared data set; the pointer kept
        // here is what makes the next save include them.
        const bool entrada = cds_.fieldByName("NOTA_FISCAL_ENTRADA").asString() == QLatin1String("2");
        db::ClientDataSet& c = abre_cheques_nota(cds_, entrada);
        exclui_cheques_pendentes(c);
        cheques_removidos_ = &c;
    }

    void btncancelarClick() {
        if (numero() < 1) {
            focaGrade(QStringLiteral("Não Existem Notas Fiscais a serem Canceladas. Verifique..."));
            return;
        }
        const QString s = status();
        if (s != QLatin1String("NFE Autorizada") && s != QLatin1String("NFSE Autorizada")) {
            if (modelo_ != QLatin1String("NFCe")) {
                mostra_mensagem(QStringLiteral("Nota Fiscal com Status ") + aspas(s) +
                                QStringLiteral(". Somente é Possível Cancelar Notas Fiscais com Status ") +
                                aspas(nfse() ? QStringLiteral("NFSE Autorizada") : QStringLiteral("NFE Autorizada")) +
                                QStringLiteral("."));
            }
            grade_->setFocus();
            return;
        }
        // The service invoice has its own route: a cancellation file is generated, then
        // cancela_nfse sends it. Nothing is sent when the file could not be made, and the save and
        // the reload run in either case.
        if (s == QLatin1String("NFSE Autorizada")) {
            const QString razao = confirmaMotivo(QStringLiteral("Deseja realmente cancelar a Nota Fiscal de Serviço?"),
                                                 QStringLiteral("do Cancelamento"));
            if (razao.isEmpty()) {
                return;
            }
            // With the last argument true the generator reads the reason from texto_retorno, which
            // the prompt inside confirmaMotivo has just filled. Nothing that rewrites that global
            // may be put between the two calls.
            if (gera_xml_nota_fiscal_eletronica(empresa_atual, cds_.fieldByName("SERIE").asInteger(), numero(),
                                                QStringLiteral("NFSe"), true)) {
                // removeCheques is handed over as a callback and not called here, so the cheque
                // deletions are left to cancela_nfse, which knows the municipality's answer.
                cancela_nfse(cds_, razao, [this] { removeCheques(); });
            }
            grava_alteracoes_nota_fiscal();
            filtra_notas_fiscais();
            return;
        }
        const QString razao =
            confirmaMotivo(QStringLiteral("Deseja realmente cancelar a Nota Fiscal?"), QStringLiteral("do Cancelamento"));
        if (razao.isEmpty()) {
            return;
        }
        inicia_barra_progresso(0, QStringLiteral("Cancelando a Nota Fiscal. Aguarde..."));
        const QString sem_acentos = remove_acentos(razao);
        // "yymmddhhmm" takes ten digits: past 2147483647 from 2022 on.
        const qint64 lote = relogio().toString(QStringLiteral("yyMMddHHmm")).toLongLong();
        fiscal::TZxNFe& nfe = componentes_fiscais().ZxNFe1;
        QString falha;
        int codigo = 0;
        try {
            nfe.NotasFiscais.Clear();
            nfe.NotasFiscais.CarregaArquivo(texto(caminhoXml(identificacao())), false);
            fiscal::TEventoNFe& ev = nfe.EventoNFe();
            // Events of an earlier action are removed first. The code below adds one event and
            // reads the reply of item 0, which is this invoice's only if the list started empty.
            ev.evento.Clear();
            ev.idLote = lote;
            fiscal::TInfEvento& e = ev.evento.AdicionaNovo().infEvento;
            e.chNFe = texto(chave());
            // Punctuation is stripped and the digits are filled up to 14, the width of a CNPJ; an
            // 11-digit CPF gets three zeros in front.
            e.CNPJ = texto(completa_zeros_esquerda(extrai_somente_numeros(fiscal::campo_empresa("CNPJ_CPF")), 14));
            const QDateTime agora = relogio();
            e.dhEvento = fiscal::CodificaDataHora(agora.date().year(), agora.date().month(), agora.date().day(),
                                                  agora.time().hour(), agora.time().minute(), agora.time().second());
            e.tpEvento = fiscal::tevCancelamento;
            // The cancellation must name the protocol under which the invoice was authorised, so
            // the row's sending protocol has to be stored before this point.
            e.detEvento.nProt = texto(cds_.fieldByName("PROTOCOLO_ENVIO_NFE").asString());
            e.detEvento.xJust = texto(sem_acentos);
            nfe.EnviaEvento(lote);
            const fiscal::TRetInfEvento& r = ev.evento.ObtemItem(0).RetInfEvento;
            codigo = r.cStat;
            falha = qtexto(r.xMotivo);
            // 135 is the authority's confirmation that the event was registered and linked to the
            // invoice. Only then is the row written off, with the protocol of the event and not
            // the one of the authorisation.
            if (codigo == 135) {
                baixaNota(QStringLiteral("NFE Cancelada"), sem_acentos, "PROTOCOLO_CANCELAMENTO_NFE", qtexto(r.nProt), 2);
            }
        } catch (const std::exception& e) {
            // An exception sets the code to 0, so the block below handles it as a refusal and
            // shows the exception's text as the reason.
            codigo = 0;
            falha = qtexto(e.what());
        }
        if (codigo != 135) {
            // Drops a row edit that was opened but not posted, so an attempt that broke off
            // halfway leaves no part of it for the save below.
            cds_.cancel();
            mostra_mensagem(QStringLiteral("O Sistema Encontrou Problemas ao Cancelar a Nota Fiscal Nº ") + QString::number(numero()) +
                            QStringLiteral(". Verifique...\r\rMotivo..: ") + falha);
        }
        finaliza_barra_progresso();
        grava_alteracoes_nota_fiscal();
        // The client is told only if the cancellation was also stored here: the save must not have
        // failed and the row must carry the new status.
        if (!erro_gravacao_ && status() == QLatin1String("NFE Cancelada") &&
            mostra_confirmacao(QStringLiteral("Deseja Enviar o Comunicado de Cancelamento da NFe ao Cliente ?"))) {
            envia_email_cancelamento_nfe();
        }
        filtra_notas_fiscais();
    }

    void btninutilizarClick() {
        if (numero() <= 0) {
            focaGrade(QStringLiteral("Não Existem Notas Fiscais a serem Inutilizadas. Verifique..."));
            return;
        }
        // Voiding is for numbers that were not authorised, so only pending and generated invoices
        // are accepted. An authorised one has to go through btncancelarClick.
        const QString s = status();
        if (s != QLatin1String("NFE Pendente") && s != QLatin1String("NFE Gerada")) {
            focaGrade(QStringLiteral("Nota Fiscal com Status ") + aspas(s) +
                      QStringLiteral(". Somente é Possível Inutilizar Notas Fiscais com Status ") + aspas(QStringLiteral("NFE Pendente")) +
                      QStringLiteral(" ou ") + aspas(QStringLiteral("NFE Gerada")) + QStringLiteral("."));
            return;
        }
        const QString razao = confirmaMotivo(QStringLiteral("Desejas Realmente Inutilizar a Nota Fiscal ?"),
                                             QStringLiteral("da Inutilização"));
        if (razao.isEmpty()) {
            return;
        }
        inicia_barra_progresso(0, QStringLiteral("Inutilizando a Nota Fiscal. Aguarde..."));
        const QString sem_acentos = remove_acentos(razao);
        fiscal::TZxNFe& nfe = componentes_fiscais().ZxNFe1;
        nfe.NotasFiscais.Clear();
        fiscal::TNFeInutilizacao& inut = nfe.WebServices().Inutilizacao;
        // A refusal raises after the reply was read: the code below judges, so an earlier
        // voiding's code must not stay behind.
        inut.cStat = 0;
        inut.xMotivo.clear();
        QString falha;
        try {
            // The first and last number of the range are the same, so one invoice number is
            // voided. 55 is the document model of the NF-e, and the year comes from the program's
            // clock at the moment of the request, not from the issue date.
            nfe.WebServices().InutilizaNumeracao(texto(extrai_somente_numeros(fiscal::campo_empresa("CNPJ_CPF"))),
                                                 texto(sem_acentos), relogio().date().year(), 55,
                                                 cds_.fieldByName("SERIE").asInteger(), numero(), numero());
        } catch (const std::exception& e) {
            falha = qtexto(e.what());
        }
        // 102 confirms the voiding; 563 says that a request for the same range already exists.
        // Accepting the second lets an invoice be brought into line when an earlier voiding was
        // registered but not stored here.
        if (inut.cStat == 102 || inut.cStat == 563) {
            baixaNota(QStringLiteral("NFE Inutilizada"), sem_acentos, "PROTOCOLO_INUTILIZACAO_NFE", qtexto(inut.nProt), 5);
        } else {
            // The authority's own reason is preferred; the exception's text is used only when no
            // reason was read, for example when the service could not be reached.
            mostra_mensagem(QStringLiteral("O Sistema Encontrou Problemas ao Inutilizar a Nota Fiscal Nº ") + QString::number(numero()) +
                            QStringLiteral(". Verifique...\r\rMotivo..: ") + (inut.xMotivo.empty() ? falha : qtexto(inut.xMotivo)));
        }
        grava_alteracoes_nota_fiscal();
        finaliza_barra_progresso();
        filtra_notas_fiscais();
    }

    void btnstatus_servicoClick() {
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Consultar o Status do Serviço do Portal da NF-e ?"))) {
            return;
        }
        fiscal::ComponentesFiscais& k = componentes_fiscais();
        if (modelo_ == QLatin1String("NFCe") || modelo_ == QLatin1String("NFe")) {
            const bool nfce = modelo_ == QLatin1String("NFCe");
            // The component is shared by all windows, so the model, layout version and DANFE type
            // are set before the call to match this window. For NFS-e the component is used as it
            // stands.
            k.ZxNFe1.Configuracoes().Geral().DefineModeloDF(nfce ? fiscal::moNFCe : fiscal::moNFe);
            k.ZxNFe1.Configuracoes().Geral().VersaoDF = static_cast<fiscal::TdfeVersaoDF>(fiscal::obtem_versao_layout_nfe());
            k.ZxNFeDANFeRL1.DefineTipoDANFE(nfce ? fiscal::tiNFCe : fiscal::tiRetrato);
        }
        fiscal::TNFeStatusServico& s = k.ZxNFe1.WebServices().StatusServico;
        s.Executa();
        // 107 means that the service is in operation and adds the success line; for any other code
        // the authority's own text is shown alone.
        mostra_mensagem((s.cStat == 107 ? QStringLiteral("Consulta realizada com sucesso!!!\n\n") : QString()) + qtexto(s.xMotivo));
    }

    QString modelo_;
    db::Provider provider_;
    // Declared after provider_ on purpose of order: members are destroyed in reverse, so the data
    // set, which keeps a pointer to the provider, goes first.
    db::ClientDataSet cds_;
    QButtonGroup* grupo_ = nullptr;
    QTableView* grade_ = nullptr;
    ui::ModeloGradeOrdem* modeloGrade_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* marcar_pendente_ = nullptr;
    // Name of the sort order in use, taken from kIndices; it is kept here because each reload
    // declares the indexes again and needs to know which one to apply.
    std::string indice_ = "IDXSERIE";
    // A WHERE text for a single load, with its values in the member below. filtra_notas_fiscais
    // uses both when there is no user filter and then empties them.
    QString filtro_impressao_nfe_;
    std::vector<std::pair<std::string, db::Value>> parametros_impressao_;
    bool erro_gravacao_ = false;
    db::ClientDataSet* cheques_removidos_ = nullptr;  // the cheques the next save deletes
    // The rows the running send claimed, by series and number, each in its own transaction.
    std::map<std::pair<int, int>, std::unique_ptr<db::Transaction>> reservas_;
};

}  // namespace

// The shared destination window is limited to the printer: that option is checked and the screen,
// configuration and text-mode options are disabled. The outcome is read from
// contador_linhas_impressao and quantidade_copias, so callers set the first to zero beforehand.
void mostra_destino_danfe(QWidget* parent) {
    mostra_destino(parent, [](TfrmDestino& f) {
        f.rbImpressora->setChecked(true);
        f.rbVideo->setEnabled(false);
        f.cbConfigurar->setEnabled(false);
        f.cbdos->setEnabled(false);
    });
}

// Returns the printer's name, or an empty text for "do not print", which covers a refusal, a
// closed dialog and a computer without printers. With the company setting at "2" the default
// printer is taken without asking.
QString escolhe_impressora_danfe(QWidget* parent) {
    if (fiscal::campo_empresa("USA_IMPRESSORA_PADRAO_NFE") == QLatin1String("2")) {
        const QString padrao = report::defaultPrinterName();
        if (padrao.isEmpty()) {
            mostra_mensagem(kSemImpressoraDanfe);
        }
        return padrao;
    }
    // The dialog is a window like the others and may change the global caption, so it is kept here
    // and put back after the dialog closes.
    const QString titulo = titulo_tela_atual;
    Tfrmselecao_impressora dialogo(parent);
    dialogo.exec();
    titulo_tela_atual = titulo;
    return impressora_selecionada;
}

// Codes 110, 301 and 302 give "Denegada" and any other code "Autorizada", so the caller must
// already have sorted out refusals: obtem_status_retorno_nfe("NFCe", 302) is "NFCE Denegada", but
// an unrelated error code would come out as authorised. The callers here pass just 100 and those
// three.
QString obtem_status_retorno_nfe(const QString& modelo, int codigo) {
    const QString prefixo = modelo == QLatin1String("NFCe") ? QStringLiteral("NFCE") : QStringLiteral("NFE");
    return prefixo + (codigo == 110 || codigo == 301 || codigo == 302 ? QStringLiteral(" Denegada") : QStringLiteral(" Autorizada"));
}

// Registers this window under its screen name, which is how abreTela and criaTela find a window,
// and has the other sales units register theirs. A screen left out here cannot be opened by name.
void registra_telas_vendas() {
    registerScreen(QStringLiteral("frmmov_nota_fiscal_venda_gerenciar_nfe"), kTitulo,
                   [](QWidget* pai) { return std::make_unique<Tfrmmov_nota_fiscal_venda_gerenciar_nfe>(pai); });
    registra_tela_carta_correcao();
    registra_tela_nota_fiscal_venda();
    registra_telas_etiquetas_nota();
    registra_telas_importacao_nota();
    registra_tela_importacao_devolucao();
    registra_tela_retorno_industrializacao();
}

void confirma_assinatura_nfe_carregada() {
    // Examines each document now loaded in the shared component, so it is called after the files
    // are loaded and before they are used. The first one that fails ends the action through Abort,
    // which leaves the caller without reaching its next step.
    fiscal::TNotasFiscais& notas = componentes_fiscais().ZxNFe1.NotasFiscais;
    for (size_t i = 0; i < notas.Count(); ++i) {
        const fiscal::NotaFiscal& n = notas.ObtemItem(i);
        const fiscal::TVerificacaoAssinatura& v = n.VerificacaoAssinatura;
        if (v.Situacao == fiscal::saNaoVerificada) {
            continue;  // made here, not read from a file
        }
        // A stored file is printed, sent or consulted only while it is the signed document and
        // its protocol is about it (the loader judges both): one altered since, or re-signed, is
        // refused, not asked about.
        if (!v.Verificada()) {
            mostra_mensagem(QStringLiteral("A Assinatura do XML da Nota Fiscal ") + QString::fromStdString(n.ObtemNumID()) +
                            QStringLiteral(" não Confere: ") + QString::fromStdString(v.Motivo) +
                            QStringLiteral(".\r\rO arquivo não será usado."));
            throw Abort();
        }
    }
}

// Writes the XML as UTF-8 into the user's temporary folder. The file is named by the key's digits,
// at most 44, or by the invoice number when the key has none, so the name does not take other
// characters from the stored text.
bool grava_xml_visualizacao(const QString& chave, const QString& xml, int numero, QString& arquivo) {
    const QString nome = extrai_somente_numeros(chave).left(44);
    try {
        arquivo = obtem_diretorio_temp_usuario() + (nome.isEmpty() ? QString::number(numero) : nome) + QStringLiteral(".xml");
    } catch (const std::runtime_error& e) {
        // The reason goes out in place of the path, because the caller builds its message from
        // `arquivo` whatever went wrong.
        arquivo = QString::fromStdString(e.what());
        return false;
    }
    QFile f(arquivo);
    // Truncate makes a second viewing of the same invoice replace the earlier file, with no old
    // text left behind a shorter new one.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    const QByteArray bytes = xml.toUtf8();
    // A write that took fewer bytes than asked counts as a failure, so an incomplete file is not
    // opened. The file is closed before returning, as another program is about to read it.
    const bool gravado = f.write(bytes) == bytes.size();
    f.close();
    return gravado;
}

}  // namespace zx
