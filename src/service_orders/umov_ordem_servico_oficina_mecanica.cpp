/*
 * Opens and edits workshop service orders in a window built on the generic record form, and
 * registers that window as a screen. The constructor swaps in a joined select, builds the fields
 * and ties the vehicle, customer and attendant codes to handlers that fill the order's row and its
 * display columns. A stored order goes through the record lock before a handler or "Alterar"
 * changes it; a new one needs no lock. Saving runs valida and then aplicaAlteracoes, which hands
 * the row to grava_ordem_servico. The global numero_documento carries an order number in from the
 * caller and out again after a save, where printing picks it up.
 */
#include "service_orders/umov_ordem_servico_oficina_mecanica.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/cnpj_cpf.h"
#include "common/mensagens.h"
#include "common/navegacao_cadastro.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/cadastro.h"
#include "forms/campo_codigo.h"
#include "forms/codigos_cabecalho.h"
#include "forms/estado_consulta.h"
#include "forms/trava_registro.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"
#include "platform/ui/ligacao_campo.h"
#include "service_orders/impressao_ordem_servico.h"
#include "service_orders/ordem_servico_registros.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <vector>

namespace zx::ordem_servico {
namespace {

using EstadoAbertura = db::ClientDataSet::State;

// Key under which the screen is registered; it also matches the class name and the global pointer
// to the open window.
const char* const kTelaAbertura = "frmmov_ordem_servico_oficina_mecanica";

// The order with the names of its vehicle, customer (and city) and attendant, read only.
constexpr const char* kSelectAbertura =
    R"sql(SELECT O.EMPRESA, O.NUMERO, O.DESCRICAO, O.EMISSAO, O.PREVISAO_ENTREGA, O.HORA_ENTREGA,
 O.PRIORIDADE, O.VEICULO, O.PRISMA, O.KM_ATUAL_VEICULO, O.CLIENTE, O.NOME_SOLICITANTE, O.ATENDENTE,
 O.DETALHAMENTO_PROBLEMA, O.STATUS, O.UTILIZAR_PRECO_PROMOCAO, O.FORMA_COBRANCA, O.NUMERO_ORDEM_SERVICO_ORIGINAL,
 O.VERSAO_ORDEM_SERVICO, O.TIPO_ORDEM_SERVICO_MECANICA, O.NUMERO_COO_IMPRESSO_DAV, O.EMISSAO_CRIPTOGRAFADO,
 O.DAV_IMPRESSO, O.NUMERO_SERIE_IMPRESSO_DAV, O.HORA_EMISSAO_ORDEM_SERVICO, O.DAV_IMPRESSO_DATA,
 CAST(V.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_VEICULO, CAST(V.PLACA AS VARCHAR(8)) AS PLACA_VEICULO,
 V.ANO_FABRICACAO AS ANO_FABRICACAO_VEICULO, V.ANO_MODELO AS ANO_MODELO_VEICULO, CAST(V.COR AS VARCHAR(30)) AS COR_VEICULO,
 CAST(C.NOME AS VARCHAR(80)) AS NOME_CLIENTE, C.ENDERECO AS ENDERECO_CLIENTE, CAST(C.BAIRRO AS VARCHAR(50)) AS BAIRRO_CLIENTE,
 CAST(C.FONE_01 AS VARCHAR(15)) AS FONE_01_CLIENTE, CAST(C.CELULAR AS VARCHAR(15)) AS CELULAR_CLIENTE,
 CAST(CI.NOME || ' - ' || CI.ESTADO AS VARCHAR(55)) AS NOME_CIDADE, CAST(A.NOME AS VARCHAR(80)) AS NOME_ATENDENTE
 FROM MOV_ORDEM_SERVICO O
 LEFT OUTER JOIN CAD_VEICULO V ON V.EMPRESA = O.EMPRESA AND V.CADASTRO = O.VEICULO
 LEFT OUTER JOIN CAD_PESSOA C ON C.CADASTRO = O.CLIENTE
 LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = C.CIDADE
 LEFT OUTER JOIN CAD_PESSOA A ON A.CADASTRO = O.ATENDENTE
 WHERE O.EMPRESA = :EMPRESA AND O.NUMERO = :NUMERO)sql";

// Vehicles are looked up by company and code together, so a code from another company finds no row
// and the reference is cleared.
constexpr const char* kVeiculoAbertura =
    R"sql(SELECT CADASTRO, DESCRICAO, PLACA, COR, ANO_MODELO, ANO_FABRICACAO FROM CAD_VEICULO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql";
// Besides the display columns it brings TIPO_CLIENTE and CNPJ_CPF, which cliente() checks. Persons
// have no company in their key here, unlike vehicles.
constexpr const char* kClienteAbertura = R"sql(SELECT P.CADASTRO, P.NOME, P.ENDERECO, P.BAIRRO,
 CAST(CI.NOME || ' - ' || CI.ESTADO AS VARCHAR(55)) AS NOME_CIDADE, P.FONE_01, P.CELULAR, P.TIPO_CLIENTE,
 P.CLI_BLOQUEAR_VENDA_CREDIARIO, P.CNPJ_CPF
 FROM CAD_PESSOA P LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE WHERE P.CADASTRO = :CADASTRO)sql";
// Deliberately has no filter on company, role or activity: atendente() judges those from the row,
// so it can name an inactive person in its message.
constexpr const char* kAtendenteAbertura =
    R"sql(SELECT CADASTRO, NOME, TIPO_FUNCIONARIO, TIPO_VENDEDOR, VEN_EMPRESA, FUN_EMPRESA,
 VEN_INATIVO, FUN_INATIVO FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO)sql";
// Only the presence of a row matters: it tells that the person is registered as an owner of the
// vehicle.
constexpr const char* kProprietarioAbertura =
    R"sql(SELECT SEQ FROM CAD_VEICULO_PROPRIETARIO WHERE EMPRESA = :EMPRESA AND CADASTRO = :VEICULO AND PROPRIETARIO = :PROPRIETARIO)sql";
// A seller without a company counts for any company here. For company 2, both VEN_EMPRESA = 2 and
// a null VEN_EMPRESA are found, while 3 is not.
constexpr const char* kVendedorPadraoAbertura =
    R"sql(SELECT CADASTRO, NOME, TIPO_VENDEDOR, VEN_COMISSAO FROM CAD_PESSOA
 WHERE CADASTRO = :CADASTRO AND (VEN_EMPRESA = :EMPRESA OR VEN_EMPRESA IS NULL))sql";

// The display fields each reference fills, in the order the query gives them.
const std::vector<std::pair<const char*, const char*>> kCamposVeiculo = {
    {"DESCRICAO_VEICULO", "DESCRICAO"},
    {"PLACA_VEICULO", "PLACA"},
    {"ANO_FABRICACAO_VEICULO", "ANO_FABRICACAO"},
    {"ANO_MODELO_VEICULO", "ANO_MODELO"},
    {"COR_VEICULO", "COR"}};
// Each pair is the order's display column and then the column of the customer query. NOME_CIDADE
// has the same name on both sides because that query already joins city and state under this
// alias.
const std::vector<std::pair<const char*, const char*>> kCamposCliente = {
    {"NOME_CLIENTE", "NOME"},       {"ENDERECO_CLIENTE", "ENDERECO"},
    {"BAIRRO_CLIENTE", "BAIRRO"},   {"NOME_CIDADE", "NOME_CIDADE"},
    {"FONE_01_CLIENTE", "FONE_01"}, {"CELULAR_CLIENTE", "CELULAR"}};

// Flags are stored as text, with "2" meaning on. Any other content, "1" included, counts as off.
bool ligado_abertura(const forms::LinhaCodigo& l, const char* coluna) {
    return forms::coluna_linha(l, coluna) == QLatin1String("2");
}

// The order window. Vehicle, customer and attendant names are joined columns, so each handler
// writes the code and its display columns together to keep them in step.
class Tfrmmov_ordem_servico_oficina_mecanica : public forms::JanelaCadastro {
public:
    Tfrmmov_ordem_servico_oficina_mecanica(forms::DeclaracaoCadastro d, QWidget* pai);
    // The global pointer is cleared only while it still names this window; a window opened later
    // has put itself there and must stay reachable.
    ~Tfrmmov_ordem_servico_oficina_mecanica() override {
        if (frmmov_ordem_servico_oficina_mecanica == this) {
            frmmov_ordem_servico_oficina_mecanica = nullptr;
        }
    }

    // Locks the shown stored order (nothing on a new one); refused, its changes go, "Número" takes
    // the focus and the database's error passes on.
    void bloqueia_ordem_servico();

protected:
    bool verificaAcesso(bool& fecha) override;
    void novoRegistro() override;
    void aposAbrir() override;
    void aoLimpar() override;
    void done(int resultado) override;
    void valida() override;
    bool aplicaAlteracoes() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaCampos();
    void montaBotoes();
    void ordenaPaineis();
    void ligaReferencias();
    void somenteLeitura(const char* nome);
    int numeroMostrado();
    void mostraSituacao();
    void mostraKmAnterior();
    void defineAtendentePadrao();

    // Ties the edit "edt" + nome and the button "sb" + nome to one column. semente gives the
    // lookup's starting text, antes runs before the lookup, and aplica receives the code, or null,
    // with a flag telling whether it was typed.
    void ligaCodigo(const char* nome, const char* campo, const char* consulta, const char* cadastro,
                    std::function<QString()> semente, std::function<void()> antes,
                    std::function<void(const db::Value&, bool)> aplica);
    void edita();
    // The field shows again what the row holds, and the action stops.
    [[noreturn]] void recusa(const char* nome);
    void veiculo(const db::Value& codigo, bool digitado);
    bool verifica_ordem_aberta_veiculo(int veiculo);
    void cliente(const db::Value& codigo, bool digitado);
    void atendente(const db::Value& codigo, bool digitado);
    void limpaCampos(const char* codigo,
                     const std::vector<std::pair<const char*, const char*>>& campos);
    void abreOrdem(int numero);

    void btnalterarOrdem();
    void btnimprimirClick();
    void lbduplicarClick();
    void entraData(const char* campo, int dias);

    // Stays null until montaCampos runs, so aposAbrir and novoRegistro also use it to tell whether
    // the window is built yet.
    QLabel* lbstatus_ = nullptr;
    // Not bound to any dataset column, so whoever changes the vehicle or the order must fill or
    // clear it by hand.
    QLineEdit* edtkm_anterior_ = nullptr;
    QGroupBox* pnveiculo_ = nullptr;
    QGroupBox* pncliente_ = nullptr;
    // Holds just the vehicle and customer boxes, so that ordenaPaineis can swap them by position.
    QVBoxLayout* paineis_ = nullptr;
    QLabel* lbduplicar_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    // Set once by ordenaPaineis; it decides both the place of the boxes and the tab order.
    bool clienteAntesVeiculo_ = false;
    // Lock on the stored order being changed. Opening, clearing, saving and closing release it,
    // and so does printing while under change. It needs dm to exist before the window is
    // constructed.
    forms::TravaRegistro trava_{dm->Firebird};
};

Tfrmmov_ordem_servico_oficina_mecanica::Tfrmmov_ordem_servico_oficina_mecanica(
    forms::DeclaracaoCadastro d, QWidget* pai)
    : forms::JanelaCadastro(std::move(d), pai) {
    // From here on the global names this window; with several opened, the last one constructed
    // holds it.
    frmmov_ordem_servico_oficina_mecanica = this;
    provider().setSql(kSelectAbertura);
    // Updates find the row by its key alone, so a change made elsewhere to another column does not
    // make the update miss. Keeping two users off the same order is the lock's job.
    provider().setUpdateMode(db::Provider::UpdateMode::WhereKeyOnly);
    // Closing first makes the next open run the select just set. Opening happens before any label
    // exists, which is why the hooks test for null pointers.
    dataSet().close();
    dataSet().open();
    // The transform of the emission date goes with every post.
    dataSet().beforePost = [](db::ClientDataSet& ds) { atualiza_emissao_criptografada(ds); };
    // The order matters: ligaReferencias finds its edits and buttons by name, and ordenaPaineis
    // moves the boxes and puts "Imprimir" in the tab order, so both need the widgets already made.
    montaCampos();
    montaBotoes();
    ligaReferencias();
    ordenaPaineis();
}

// Makes the binding read-only and takes the control out of the tab order and away from the mouse
// focus. A name without a binding or control is passed over silently.
void Tfrmmov_ordem_servico_oficina_mecanica::somenteLeitura(const char* nome) {
    if (auto* l = formulario().ligacao(QString::fromLatin1(nome))) {
        l->defineSomenteLeitura(true);
    }
    if (QWidget* w = controle(QString::fromLatin1(nome))) {
        w->setFocusPolicy(Qt::NoFocus);
    }
}

// Builds the form from top to bottom. The object names given here are what ligaCodigo,
// ordenaPaineis, valida and eventFilter search for, so renaming a control means changing those as
// well.
void Tfrmmov_ordem_servico_oficina_mecanica::montaCampos() {
    auto& f = formulario();
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    const ui::FormatoCampo hora{{}, {}, QStringLiteral("##:##")};

    lbstatus_ = new QLabel(this);
    lbstatus_->setObjectName(QStringLiteral("lbstatus"));
    QFont negrito = lbstatus_->font();
    negrito.setBold(true);
    lbstatus_->setFont(negrito);
    // Takes position 1 first, so that the row with the original number and version can go in at
    // position 2, right below it.
    f.layout()->insertWidget(1, lbstatus_);

    auto* versoes = new QHBoxLayout;
    f.adiciona(ui::edit("edtnumero_ordem_servico_original", QStringLiteral("O.S. Original"),
                        "NUMERO_ORDEM_SERVICO_ORIGINAL", 90),
               versoes);
    f.adiciona(ui::edit("edtversao_ordem_servico", QStringLiteral("Versão O.S."),
                        "VERSAO_ORDEM_SERVICO", 60),
               versoes);
    versoes->addStretch();
    f.layout()->insertLayout(2, versoes);
    // Original number and version are set by the code in novoRegistro and are not for typing.
    somenteLeitura("edtnumero_ordem_servico_original");
    somenteLeitura("edtversao_ordem_servico");

    auto* datas = new QHBoxLayout;
    f.adiciona(ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 90)
                   .comFormato(data)
                   .obrigatorio(),
               datas);
    f.adiciona(
        ui::edit("edtprevisao_entrega", QStringLiteral("Previsão Entrega"), "PREVISAO_ENTREGA", 90)
            .comFormato(data)
            .obrigatorio(),
        datas);
    f.adiciona(
        ui::edit("edthora_entrega", QStringLiteral("Hora"), "HORA_ENTREGA", 60).comFormato(hora),
        datas);
    f.adiciona(ui::combo("cbprioridade", QStringLiteral("Prioridade"), "PRIORIDADE", 100,
                         {QStringLiteral("Normal"), QStringLiteral("Urgente")})
                   .obrigatorio(),
               datas);
    datas->addStretch();
    f.layout()->addLayout(datas);

    // Makes the "..." button beside a code field. Without a focus policy a click leaves the focus
    // in the code field, and the object name is how ligaCodigo finds the button.
    const auto botaoConsulta = [this](const char* nome) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QStringLiteral("Consulta"));
        b->setText(QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // Adds an empty row to a box and hands it back for filling; the box's layout owns it from then
    // on.
    const auto linha = [](QVBoxLayout* onde) {
        auto* l = new QHBoxLayout;
        onde->addLayout(l);
        return l;
    };

    pnveiculo_ = new QGroupBox(QStringLiteral("Veículo"), this);
    pnveiculo_->setObjectName(QStringLiteral("pnveiculo"));
    auto* v = new QVBoxLayout(pnveiculo_);
    auto* v1 = linha(v);
    f.adiciona(ui::edit("edtveiculo", QStringLiteral("Veículo"), "VEICULO", 70).obrigatorio(), v1);
    v1->addWidget(botaoConsulta("sbveiculo"), 0, Qt::AlignBottom);
    f.adiciona(ui::edit("edtdescricao_veiculo", QStringLiteral("Descrição do Veículo"),
                        "DESCRICAO_VEICULO", 300),
               v1);
    f.adiciona(ui::edit("edtplaca_veiculo", QStringLiteral("Placa"), "PLACA_VEICULO", 80), v1);
    auto* v2 = linha(v);
    f.adiciona(ui::edit("edtcor_veiculo", QStringLiteral("Cor do Veículo"), "COR_VEICULO", 150),
               v2);
    f.adiciona(
        ui::edit("edtano_modelo_veiculo", QStringLiteral("Ano Mod."), "ANO_MODELO_VEICULO", 60),
        v2);
    f.adiciona(ui::edit("edtkm_atual_veiculo", QStringLiteral("KM Atual"), "KM_ATUAL_VEICULO", 80),
               v2);
    auto* km = new QVBoxLayout;
    auto* rotuloKm = new QLabel(QStringLiteral("KM Anterior"), this);
    // Built by hand instead of through the form, because the select has no column for the previous
    // reading.
    edtkm_anterior_ = new QLineEdit(this);
    edtkm_anterior_->setObjectName(QStringLiteral("edtkm_anterior"));
    edtkm_anterior_->setReadOnly(true);
    edtkm_anterior_->setFocusPolicy(Qt::NoFocus);
    edtkm_anterior_->setFixedWidth(80);
    rotuloKm->setBuddy(edtkm_anterior_);
    km->addWidget(rotuloKm);
    km->addWidget(edtkm_anterior_);
    v2->addLayout(km);
    f.adiciona(ui::edit("edtprisma", QStringLiteral("Prisma"), "PRISMA", 60), v2);
    v2->addStretch();
    // These four belong to the vehicle's record and change only when another vehicle is taken. KM
    // and prisma are the order's own columns and stay open for typing.
    for (const char* n :
         {"edtdescricao_veiculo", "edtplaca_veiculo", "edtcor_veiculo", "edtano_modelo_veiculo"}) {
        somenteLeitura(n);
    }

    pncliente_ = new QGroupBox(QStringLiteral("Cliente"), this);
    pncliente_->setObjectName(QStringLiteral("pncliente"));
    auto* c = new QVBoxLayout(pncliente_);
    auto* c1 = linha(c);
    f.adiciona(ui::edit("edtcliente", QStringLiteral("Cliente"), "CLIENTE", 70).obrigatorio(), c1);
    c1->addWidget(botaoConsulta("sbcliente"), 0, Qt::AlignBottom);
    f.adiciona(ui::edit("edtnome_cliente", QStringLiteral("Razão Social / Nome do Cliente"),
                        "NOME_CLIENTE", 360),
               c1);
    auto* c2 = linha(c);
    f.adiciona(ui::edit("edtnome_solicitante", QStringLiteral("Nome do Solicitante"),
                        "NOME_SOLICITANTE", 300)
                   .maiusculas()
                   .maximo(50),
               c2);
    f.adiciona(ui::edit("edtfone_01_cliente", QStringLiteral("Fone 01"), "FONE_01_CLIENTE", 110),
               c2);
    auto* c3 = linha(c);
    f.adiciona(ui::edit("edtendereco_cliente", QStringLiteral("Endereço"), "ENDERECO_CLIENTE", 300),
               c3);
    f.adiciona(ui::edit("edtbairro_cliente", QStringLiteral("Bairro"), "BAIRRO_CLIENTE", 200), c3);
    auto* c4 = linha(c);
    f.adiciona(ui::edit("edtnome_cidade", QStringLiteral("Cidade"), "NOME_CIDADE", 300), c4);
    f.adiciona(ui::edit("edtcelular_cliente", QStringLiteral("Celular"), "CELULAR_CLIENTE", 110),
               c4);
    // Customer data shown from the person's record. The requester's name is missing from the list
    // on purpose: it is a column of the order.
    for (const char* n : {"edtnome_cliente", "edtfone_01_cliente", "edtendereco_cliente",
                          "edtbairro_cliente", "edtnome_cidade", "edtcelular_cliente"}) {
        somenteLeitura(n);
    }

    // The two boxes get a container of their own, so positions 0 and 1 in it mean the boxes
    // whatever rows stand above or below.
    auto* paineis = new QWidget(this);
    paineis->setObjectName(QStringLiteral("pnpaineis"));
    paineis_ = new QVBoxLayout(paineis);
    paineis_->setContentsMargins(0, 0, 0, 0);
    paineis_->addWidget(pnveiculo_);
    paineis_->addWidget(pncliente_);
    f.layout()->addWidget(paineis);

    auto* a = new QHBoxLayout;
    f.adiciona(ui::edit("edtatendente", QStringLiteral("Atendente"), "ATENDENTE", 70).obrigatorio(),
               a);
    a->addWidget(botaoConsulta("sbatendente"), 0, Qt::AlignBottom);
    f.adiciona(
        ui::edit("edtnome_atendente", QStringLiteral("Nome do Atendente"), "NOME_ATENDENTE", 360),
        a);
    f.adiciona(
        ui::combo(
            "cbtipo_ordem_servico_mecanica", QStringLiteral("Tipo da Ordem de Serviço"),
            "TIPO_ORDEM_SERVICO_MECANICA", 160,
            {QStringLiteral("Normal"), QStringLiteral("Garantia"), QStringLiteral("A Faturar"),
             QStringLiteral("Seguradora Total"), QStringLiteral("Seguradora Franquia")}),
        a);
    a->addStretch();
    f.layout()->addLayout(a);
    somenteLeitura("edtnome_atendente");

    // The cast relies on ui::memo producing a QPlainTextEdit; eventFilter needs that type to move
    // the text cursor.
    memo_ = static_cast<QPlainTextEdit*>(
        f.adiciona(ui::memo("medetalhamento_problema", QStringLiteral("Detalhamento do Problema"),
                            "DETALHAMENTO_PROBLEMA", 600, 90)
                       .maiusculas()));
    memo_->installEventFilter(this);

    lbduplicar_ = new QLabel(QStringLiteral("Duplicar Registro ( F12 )"), this);
    lbduplicar_->setObjectName(QStringLiteral("lbduplicar"));
    lbduplicar_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter takes the mouse release on it as the click.
    lbduplicar_->installEventFilter(this);
    f.layout()->addWidget(lbduplicar_);

    // Watched for focus, so that entraData can offer a date when the user enters a blank field.
    for (const char* n : {"edtemissao", "edtprevisao_entrega"}) {
        controle(QString::fromLatin1(n))->installEventFilter(this);
    }
}

void Tfrmmov_ordem_servico_oficina_mecanica::montaBotoes() {
    // No deletion here; "Imprimir" stands before "Limpar".
    auto* excluir = controle(QStringLiteral("btnexcluir"));
    // Hidden rather than destroyed, so code that looks the button up by name still finds it.
    excluir->hide();
    auto* limpar = static_cast<QPushButton*>(controle(QStringLiteral("btnlimpar")));
    btnimprimir_ = new QPushButton(QStringLiteral("Imprimir"), this);
    btnimprimir_->setObjectName(QStringLiteral("btnimprimir"));
    // In a QDialog push buttons are auto-default, so Enter could press this one and start a print.
    btnimprimir_->setAutoDefault(false);
    // Finds the row that holds "Limpar" by asking each horizontal layout; indexOf gives -1 where
    // the button is not a direct item. Inserting at its index pushes "Limpar" one place to the
    // right.
    for (auto* l : findChildren<QHBoxLayout*>()) {
        const int i = l->indexOf(limpar);
        if (i >= 0) {
            l->insertWidget(i, btnimprimir_);
            break;
        }
    }
    connect(btnimprimir_, &QPushButton::clicked, this,
            [this] { executa([this] { btnimprimirClick(); }); });
    // "Alterar" asks the order's own questions before the family reads it again.
    auto* alterar = controle(QStringLiteral("btnalterar"));
    // Drops every connection from this button to the window. Otherwise the inherited handler would
    // run beside btnalterarOrdem, which calls btnalterarClick itself once its checks pass.
    disconnect(alterar, nullptr, this, nullptr);
    connect(static_cast<QPushButton*>(alterar), &QPushButton::clicked, this,
            [this] { executa([this] { btnalterarOrdem(); }); });
}

void Tfrmmov_ordem_servico_oficina_mecanica::ordenaPaineis() {
    // Customer first where the company takes the customer before the vehicle.
    clienteAntesVeiculo_ = verifica_parametro_empresa(QStringLiteral("MUDA_VEICULO_CLIENTE_OS"));
    if (clienteAntesVeiculo_) {
        // removeWidget only takes the box out of the layout and does not destroy it, so it can go
        // back in at position 0, above the vehicle.
        paineis_->removeWidget(pncliente_);
        paineis_->insertWidget(0, pncliente_);
    }
    const QStringList veiculo = {QStringLiteral("edtveiculo"),
                                 QStringLiteral("edtkm_atual_veiculo"),
                                 QStringLiteral("edtprisma")};
    const QStringList cliente = {QStringLiteral("edtcliente"),
                                 QStringLiteral("edtnome_solicitante")};
    QStringList ordem = {QStringLiteral("edtcadastro"),     QStringLiteral("edtdescricao"),
                         QStringLiteral("edtemissao"),      QStringLiteral("edtprevisao_entrega"),
                         QStringLiteral("edthora_entrega"), QStringLiteral("cbprioridade")};
    // With the customer first, Tab goes from cbprioridade to edtcliente, edtnome_solicitante,
    // edtveiculo, edtkm_atual_veiculo, edtprisma and then edtatendente. Otherwise the vehicle's
    // three fields come before the customer's two.
    ordem += clienteAntesVeiculo_ ? cliente + veiculo : veiculo + cliente;
    ordem += {QStringLiteral("edtatendente"),
              QStringLiteral("cbtipo_ordem_servico_mecanica"),
              QStringLiteral("medetalhamento_problema"),
              QStringLiteral("btngravar"),
              QStringLiteral("btnalterar"),
              QStringLiteral("btnimprimir"),
              QStringLiteral("btnlimpar"),
              QStringLiteral("btnsair")};
    // Qt sets the tab order pair by pair, so the chain must be walked from the front; each call
    // places one control right after the one before it.
    for (int i = 1; i < ordem.size(); ++i) {
        setTabOrder(controle(ordem[i - 1]), controle(ordem[i]));
    }
}

void Tfrmmov_ordem_servico_oficina_mecanica::ligaCodigo(
    const char* nome, const char* campo, const char* consulta, const char* cadastro,
    std::function<QString()> semente, std::function<void()> antes,
    std::function<void(const db::Value&, bool)> aplica) {
    forms::Catalogo cat;
    cat.tela_consulta = QString::fromLatin1(consulta);
    cat.tela_cadastro = QString::fromLatin1(cadastro);
    cat.pelo_campo = true;
    cat.branco_nulo = true;
    cat.semente = std::move(semente);
    cat.antes_consulta = std::move(antes);
    cat.aplica = std::move(aplica);
    // The final callback is asked at the time of use, so the code field follows the window in and
    // out of change mode.
    new forms::CampoCodigo(
        this, static_cast<QLineEdit*>(controle(QStringLiteral("edt") + QLatin1String(nome))),
        findChild<QToolButton*>(QStringLiteral("sb") + QLatin1String(nome)), dataSet(), campo, "",
        std::move(cat), [this] { return emAlteracao(); });
}

// Binds the three code fields. The lambdas read the dataset when the lookup opens, not now, so
// they see the order shown at that moment. The lookups take their filter from globals, which must
// be set just before each one opens.
void Tfrmmov_ordem_servico_oficina_mecanica::ligaReferencias() {
    auto& ds = dataSet();
    // The vehicle lookup lists the order's customer's vehicles, from the plate.
    ligaCodigo(
        "veiculo", "VEICULO", "frmcons_veiculo_oficina", "frmcad_veiculo_oficina",
        [&ds] { return ds.fieldByName("PLACA_VEICULO").asString(); },
        [&ds] { cliente_selecionado = ds.fieldByName("CLIENTE").asInteger(); },
        [this](const db::Value& codigo, bool digitado) { veiculo(codigo, digitado); });
    // The customer lookup lists the vehicle's customers, captioned with the vehicle.
    ligaCodigo(
        "cliente", "CLIENTE", "frmcons_cliente_veiculo", "frmcad_pessoa",
        [&ds] {
            // Plate "ABC1234" with description "CAMINHAO" gives "ABC1234 - CAMINHAO".
            return ds.fieldByName("PLACA_VEICULO").asString() + QStringLiteral(" - ") +
                   ds.fieldByName("DESCRICAO_VEICULO").asString();
        },
        [&ds] { veiculo_selecionado = ds.fieldByName("VEICULO").asInteger(); },
        [this](const db::Value& codigo, bool digitado) { cliente(codigo, digitado); });
    // The attendant among the sellers and employees, from the name shown.
    ligaCodigo(
        "atendente", "ATENDENTE", "frmcons_pessoa", "frmcad_pessoa",
        [&ds] { return ds.fieldByName("NOME_ATENDENTE").asString(); },
        [] { forms::define_filtro_pessoa(forms::Vendedores | forms::Funcionarios); },
        [this](const db::Value& codigo, bool digitado) { atendente(codigo, digitado); });
}

// Puts the shown row into edit mode. It does nothing when the row is already being edited or
// inserted, or when there is no row, so handlers may call it repeatedly.
void Tfrmmov_ordem_servico_oficina_mecanica::edita() {
    auto& ds = dataSet();
    if (ds.state() == EstadoAbertura::Browse && !ds.isEmpty()) {
        ds.edit();
    }
}

// Typed text that was refused has not reached the row yet, so showing the binding again brings
// back the previous code. The Abort then keeps the caller from writing anything.
void Tfrmmov_ordem_servico_oficina_mecanica::recusa(const char* nome) {
    if (auto* l = formulario().ligacao(QString::fromLatin1(nome))) {
        l->mostra();
    }
    throw Abort();
}

// Runs the inherited access check first; only when that passes is an order number left in
// numero_documento taken up.
bool Tfrmmov_ordem_servico_oficina_mecanica::verificaAcesso(bool& fecha) {
    if (!forms::JanelaCadastro::verificaAcesso(fecha)) {
        return false;
    }
    // An order handed over is shown; none (or one not found) starts a new one.
    if (numero_documento > 0) {
        const int numero = numero_documento;
        // Waits for the event loop, so the order opens after the window has finished opening. The
        // number is copied because the global may change before then, and having this window as
        // context drops the call if it is destroyed first.
        QTimer::singleShot(0, this,
                           [this, numero] { executa([this, numero] { abreOrdem(numero); }); });
    }
    return true;
}

// Number of the order on screen, or 0 when the dataset is closed or has no row. An order being
// inserted counts as shown, even while the dataset still reports itself empty.
int Tfrmmov_ordem_servico_oficina_mecanica::numeroMostrado() {
    auto& ds = dataSet();
    return ds.active() && !(ds.isEmpty() && ds.state() != EstadoAbertura::Insert)
               ? ds.fieldByName("NUMERO").asInteger()
               : 0;
}

// Shows a stored order of the current company. Existence is checked first, so an unknown number
// ends in a cleared window instead of the message for a mistyped one.
void Tfrmmov_ordem_servico_oficina_mecanica::abreOrdem(int numero) {
    const forms::LinhaCodigo l = forms::le_linha_codigo(
        "SELECT NUMERO FROM MOV_ORDEM_SERVICO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
        {{"EMPRESA", db::Value(empresa_atual)}, {"NUMERO", db::Value(numero)}});
    if (l.empty()) {
        btnlimparClick();
        return;
    }
    // As a number typed into "Número" and left.
    edtcadastro()->setText(QString::number(numero));
    // Setting the text does not count as leaving the field, so the exit handler that reads the
    // order is called directly.
    edtcadastroExit();
}

// Uses the same test as numeroMostrado for whether a row is shown; without one the label goes
// blank and the status column is not read.
void Tfrmmov_ordem_servico_oficina_mecanica::mostraSituacao() {
    auto& ds = dataSet();
    const bool linha = ds.active() && !(ds.isEmpty() && ds.state() != EstadoAbertura::Insert);
    lbstatus_->setText(linha ? ds.fieldByName("STATUS").asString() : QString());
}

// The search takes the vehicle and the current order's number. Without a vehicle the field is
// blank, which keeps "no vehicle" apart from a reading of 0.
void Tfrmmov_ordem_servico_oficina_mecanica::mostraKmAnterior() {
    auto& ds = dataSet();
    const int v = ds.fieldByName("VEICULO").asInteger();
    edtkm_anterior_->setText(
        v > 0 ? QString::number(busca_km_anterior_veiculo(dm->Firebird, empresa_atual, v,
                                                          ds.fieldByName("NUMERO").asInteger()))
              : QString());
}

// Frees the order as soon as the dialog ends. Closing a dialog does not by itself destroy it, so
// waiting for the destructor could keep both the lock and the global pointer alive too long.
void Tfrmmov_ordem_servico_oficina_mecanica::done(int resultado) {
    trava_.libera();
    forms::JanelaCadastro::done(resultado);
    if (frmmov_ordem_servico_oficina_mecanica == this) {
        frmmov_ordem_servico_oficina_mecanica = nullptr;
    }
}

// Once the screen is cleared no stored order is being changed, so the lock goes. The null test
// covers a clearing while the window is still being built.
void Tfrmmov_ordem_servico_oficina_mecanica::aoLimpar() {
    trava_.libera();
    if (edtkm_anterior_) {
        edtkm_anterior_->clear();
    }
}

// Fills the defaults of a new order if the user may save here; the labels are refreshed in either
// case. The delivery date is left blank, for entraData to suggest when the field is entered.
void Tfrmmov_ordem_servico_oficina_mecanica::novoRegistro() {
    auto& ds = dataSet();
    if (permite_gravar_tela) {
        const QDate hoje = relogio().date();
        ds.fieldByName("STATUS").setAsString(kAberta);
        ds.fieldByName("EMISSAO").setValue(db::Value(hoje));
        ds.fieldByName("PRIORIDADE").setAsString(QStringLiteral("Normal"));
        ds.fieldByName("DAV_IMPRESSO").setAsString(QStringLiteral("1"));
        ds.fieldByName("FORMA_COBRANCA").setAsString(QStringLiteral("Faturado"));
        ds.fieldByName("TIPO_ORDEM_SERVICO_MECANICA").setAsString(QStringLiteral("Normal"));
        // The promotion price is suggested only if the company both permits and suggests it:
        // permitted but not suggested still gives "1".
        const bool promocao =
            verifica_parametro_empresa(QStringLiteral("PERMITE_VENDER_PRECO_PROMOCAO")) &&
            verifica_parametro_empresa(QStringLiteral("SUGERIR_VENDER_PRECO_PROMOCAO"));
        ds.fieldByName("UTILIZAR_PRECO_PROMOCAO")
            .setAsString(promocao ? QStringLiteral("2") : QStringLiteral("1"));
        // A new order is its own original. Order 120 starts with original number 120 and version
        // 1, so NUMERO must already be in the row at this point.
        ds.fieldByName("NUMERO_ORDEM_SERVICO_ORIGINAL").setValue(ds.fieldByName("NUMERO").value());
        ds.fieldByName("VERSAO_ORDEM_SERVICO").setValue(db::Value(1));
        defineAtendentePadrao();
    }
    if (edtkm_anterior_) {
        edtkm_anterior_->clear();
    }
    if (lbstatus_) {
        mostraSituacao();
    }
}

// Suggests the company's default seller as attendant. Code and name are cleared first, so every
// early return leaves both blank and the user has to choose.
void Tfrmmov_ordem_servico_oficina_mecanica::defineAtendentePadrao() {
    auto& ds = dataSet();
    ds.fieldByName("ATENDENTE").clear();
    ds.fieldByName("NOME_ATENDENTE").clear();
    const int padrao = dm->qryempresa.fieldByName("VENDEDOR_PADRAO_NFE").asInteger();
    if (padrao <= 0) {
        return;
    }
    const forms::LinhaCodigo l = forms::le_linha_codigo(
        kVendedorPadraoAbertura,
        {{"CADASTRO", db::Value(padrao)}, {"EMPRESA", db::Value(empresa_atual)}});
    // The configured code may point to a person who is not found for this company or is not marked
    // as a seller; neither is suggested.
    if (l.empty() || !ligado_abertura(l, "TIPO_VENDEDOR")) {
        return;
    }
    ds.fieldByName("ATENDENTE").setValue(db::Value(padrao));
    ds.fieldByName("NOME_ATENDENTE").setAsString(forms::coluna_linha(l, "NOME"));
}

// Refreshes what the bindings do not cover, the status and the previous KM, each time an order has
// been read.
void Tfrmmov_ordem_servico_oficina_mecanica::aposAbrir() {
    if (!lbstatus_) {
        return;  // still being built
    }
    // Another order shown (or the same read again before "Alterar" takes it): the lock goes.
    trava_.libera();
    mostraSituacao();
    if (existe()) {
        mostraKmAnterior();
    } else {
        edtkm_anterior_->clear();
    }
}

// Handlers call this before they touch the row. A situacao_registro other than 0 means a new
// order, which is not locked. On failure the window goes back to showing the stored order
// unchanged.
void Tfrmmov_ordem_servico_oficina_mecanica::bloqueia_ordem_servico() {
    if (situacao_registro() != 0 || !existe()) {
        return;
    }
    try {
        // The namespace is needed: this method has the same name and would hide the free function.
        zx::bloqueia_ordem_servico(trava_, numeroMostrado());
    } catch (...) {
        auto& ds = dataSet();
        // cancel drops the edit in progress, and cancelUpdates then drops changes already posted
        // to the dataset but not yet written to the database. After both, the row holds the stored
        // values.
        ds.cancel();
        if (ds.changeCount() > 0) {
            ds.cancelUpdates();
        }
        bloqueia_campos_edicao(ds);
        // The controls are told to read the row again, since they may still show the text that was
        // just dropped.
        ui::FonteDados::avisaMudanca(ds);
        // Nothing is left to save, while "Alterar" stays available to users who may save, so they
        // can try again once the lock is free.
        controle(QStringLiteral("btngravar"))->setEnabled(false);
        controle(QStringLiteral("btnalterar"))->setEnabled(permite_gravar_tela);
        edtcadastro()->setFocus();
        // Passed on so that the calling handler stops too; otherwise it would go on to edit an
        // order it does not hold.
        throw;
    }
}

// Clears a code together with its display columns, so no name stays beside a blank code. Only the
// first name of each pair is used.
void Tfrmmov_ordem_servico_oficina_mecanica::limpaCampos(
    const char* codigo, const std::vector<std::pair<const char*, const char*>>& campos) {
    auto& ds = dataSet();
    ds.fieldByName(codigo).clear();
    for (const auto& [destino, origem] : campos) {
        ds.fieldByName(destino).clear();
    }
}

// Takes a vehicle into the order, or clears it when the code is null or unknown. The lock comes
// before the edit, so a refused lock leaves the row unedited.
void Tfrmmov_ordem_servico_oficina_mecanica::veiculo(const db::Value& codigo, bool) {
    forms::LinhaCodigo l;
    if (!codigo.isNull()) {
        l = forms::le_linha_codigo(kVeiculoAbertura,
                                   {{"CADASTRO", codigo}, {"EMPRESA", db::Value(empresa_atual)}});
    }
    bloqueia_ordem_servico();
    edita();
    if (l.empty()) {
        limpaCampos("VEICULO", kCamposVeiculo);
        edtkm_anterior_->clear();
        return;
    }
    const int v = l[QStringLiteral("CADASTRO")].asInteger();
    // On false another order may already be on screen. Stopping here keeps this vehicle from being
    // written into that one.
    if (!verifica_ordem_aberta_veiculo(v)) {
        throw Abort();
    }
    auto& ds = dataSet();
    ds.fieldByName("VEICULO").setValue(db::Value(v));
    for (const auto& [destino, origem] : kCamposVeiculo) {
        ds.fieldByName(destino).setValue(l[QString::fromLatin1(origem)]);
    }
    edtkm_anterior_->setText(QString::number(busca_km_anterior_veiculo(
        dm->Firebird, empresa_atual, v, ds.fieldByName("NUMERO").asInteger())));
}

// Tells whether the vehicle may be used, given the open order it may already have. If not, it
// shows that order and returns false, and the caller must not touch the row any more.
bool Tfrmmov_ordem_servico_oficina_mecanica::verifica_ordem_aberta_veiculo(int v) {
    const int aberta = ordem_aberta_veiculo(dm->Firebird, empresa_atual, v);
    // Meeting its own number is no conflict. If order 57 is the vehicle's open one, entering the
    // vehicle again in 57 passes, while entering it in order 58 goes on to the question or the
    // refusal.
    if (aberta <= 0 || aberta == numeroMostrado()) {
        return true;
    }
    bool sim = false;
    // The company's parameter decides between a question the user may accept and a plain refusal;
    // sim stays false in the refusal.
    if (verifica_parametro_empresa(QStringLiteral("PERMITE_OS_MESMO_VEICULO"))) {
        sim = mostra_confirmacao(QStringLiteral(
            "O veículo já se encontra com uma ordem de serviço em aberto. Deseja realmente "
            "criar uma nova ordem de serviço para este veículo?"));
    } else {
        mostra_mensagem(QStringLiteral(
            "O veículo já se encontra com uma ordem de serviço em aberto. Verifique..."));
    }
    if (sim) {
        return true;
    }
    // The new order goes; the vehicle's open order is shown instead.
    abreOrdem(aberta);
    return false;
}

// Takes a customer into the order. Typed codes get checks that a choice from the lookup skips: the
// customer flag and the ownership of the vehicle. The row is written only after the last possible
// refusal.
void Tfrmmov_ordem_servico_oficina_mecanica::cliente(const db::Value& codigo, bool digitado) {
    forms::LinhaCodigo l;
    if (!codigo.isNull()) {
        l = forms::le_linha_codigo(kClienteAbertura, {{"CADASTRO", codigo}});
    }
    bloqueia_ordem_servico();
    edita();
    auto& ds = dataSet();
    // An unknown code is cleared silently, while a person who exists but is not a customer is
    // named in a message first. Both leave customer and display columns blank.
    if (l.empty() || (digitado && !ligado_abertura(l, "TIPO_CLIENTE"))) {
        if (!l.empty()) {
            mostra_mensagem(forms::coluna_linha(l, "NOME") +
                            QStringLiteral(" não está configurado como Cliente. Verifique..."));
        }
        limpaCampos("CLIENTE", kCamposCliente);
        return;
    }
    const int pessoa = l[QStringLiteral("CADASTRO")].asInteger();
    // Someone who is not an owner of the vehicle can still be used if the user confirms; declining
    // brings back the previous customer.
    if (digitado) {
        const forms::LinhaCodigo dono = forms::le_linha_codigo(
            kProprietarioAbertura, {{"EMPRESA", db::Value(empresa_atual)},
                                    {"VEICULO", db::Value(ds.fieldByName("VEICULO").asInteger())},
                                    {"PROPRIETARIO", db::Value(pessoa)}});
        if (dono.empty() &&
            !mostra_confirmacao(QStringLiteral(
                "O Cliente selecionado não se encontra cadastrado no veículo atual.\r"
                "Desejas continuar mesmo assim?"))) {
            recusa("edtcliente");
        }
    }
    // Person 1 is exempt from the financial check. For the others a refusal leaves the order's
    // earlier customer in place, since nothing has been written yet.
    if (pessoa != 1 && !situacao_financeira_liberada(pessoa, this)) {
        recusa("edtcliente");
    }
    ds.fieldByName("CLIENTE").setValue(db::Value(pessoa));
    for (const auto& [destino, origem] : kCamposCliente) {
        ds.fieldByName(destino).setValue(l[QString::fromLatin1(origem)]);
    }
    const QString documento = forms::coluna_linha(l, "CNPJ_CPF");
    // A customer without a document (the walk-in one) has nothing to check.
    if (!documento.trimmed().isEmpty() && !valida_formata_cpf_cnpj(documento)) {
        mostra_mensagem(QStringLiteral("C.N.P.J. ou C.P.F. Inválido. Verifique..."));
    }
}

// Takes an attendant into the order or clears code and name. Inactivity is checked for typed and
// picked codes alike, role and company only for typed ones.
void Tfrmmov_ordem_servico_oficina_mecanica::atendente(const db::Value& codigo, bool digitado) {
    forms::LinhaCodigo l;
    if (!codigo.isNull()) {
        l = forms::le_linha_codigo(kAtendenteAbertura, {{"CADASTRO", codigo}});
    }
    bloqueia_ordem_servico();
    edita();
    auto& ds = dataSet();
    const auto limpa = [&ds] {
        ds.fieldByName("ATENDENTE").clear();
        ds.fieldByName("NOME_ATENDENTE").clear();
    };
    if (l.empty()) {
        limpa();
        return;
    }
    // One inactive role is enough to refuse: a person with VEN_INATIVO "2" is turned away even if
    // still active as an employee.
    if (ligado_abertura(l, "VEN_INATIVO") || ligado_abertura(l, "FUN_INATIVO")) {
        mostra_mensagem(QStringLiteral("O Atendente ") + forms::coluna_linha(l, "NOME") +
                        QStringLiteral(" Encontra-se Inativo. Verifique..."));
        limpa();
        return;
    }
    // One matching role is enough. In company 1, a seller of company 2 who is also an employee of
    // company 1 passes. Each null test keeps a missing company from being read as number 0.
    if (digitado) {
        const bool vendedor = ligado_abertura(l, "TIPO_VENDEDOR") &&
                              l[QStringLiteral("VEN_EMPRESA")].asInteger() == empresa_atual &&
                              !l[QStringLiteral("VEN_EMPRESA")].isNull();
        const bool funcionario = ligado_abertura(l, "TIPO_FUNCIONARIO") &&
                                 l[QStringLiteral("FUN_EMPRESA")].asInteger() == empresa_atual &&
                                 !l[QStringLiteral("FUN_EMPRESA")].isNull();
        if (!vendedor && !funcionario) {
            // A typed code that fits neither role is cleared without a message.
            limpa();
            return;
        }
    }
    ds.fieldByName("ATENDENTE").setValue(l[QStringLiteral("CADASTRO")]);
    ds.fieldByName("NOME_ATENDENTE").setAsString(forms::coluna_linha(l, "NOME"));
}

// Suggests today plus dias when a date field gets the focus: entered on 31 January, the delivery
// date with dias = 1 becomes 1 February. Closed datasets and read-only fields are left alone, so
// just viewing an order does not change it.
void Tfrmmov_ordem_servico_oficina_mecanica::entraData(const char* campo, int dias) {
    auto* l = formulario().ligacao(controle(QString::fromLatin1(campo))->objectName());
    auto& ds = dataSet();
    if (!l || l->somenteLeitura() || !ds.active()) {
        return;
    }
    auto* e = static_cast<QLineEdit*>(l->controle());
    // A readable date stays as it is; only blank or unreadable text is replaced.
    if (ui::leData(e->text().trimmed())) {
        return;
    }
    if (ds.state() == EstadoAbertura::Browse) {
        ds.edit();
    }
    ds.fieldByName(l->nomeCampo()).setValue(db::Value(relogio().date().addDays(dias)));
    // Shows the new value in the control at once.
    l->mostra();
}

// Runs the inherited checks and then the order's own, in the order of the lines below. The first
// failure puts the focus on its field and aborts, so the user deals with one problem at a time.
void Tfrmmov_ordem_servico_oficina_mecanica::valida() {
    forms::JanelaCadastro::valida();
    auto& ds = dataSet();
    const auto data = [this, &ds](const char* campo, const char* nome, const QString& mensagem) {
        // A date that is present but not a real calendar day is refused just like a missing one.
        if (ds.fieldByName(campo).isNull() || !ds.fieldByName(campo).value().asDate().isValid()) {
            mostra_mensagem(mensagem);
            controle(QString::fromLatin1(nome))->setFocus();
            throw Abort();
        }
    };
    data("EMISSAO", "edtemissao",
         QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
    data("PREVISAO_ENTREGA", "edtprevisao_entrega",
         QStringLiteral("Data da Previsão da Entrega não Informado ou Inválido. Verifique..."));
    const auto falta = [this, &ds](const char* campo, const QString& rotulo, const char* nome) {
        if (verifica_campo_nao_informado(ds.fieldByName(campo).asString(), rotulo)) {
            controle(QString::fromLatin1(nome))->setFocus();
            throw Abort();
        }
    };
    falta("VEICULO", QStringLiteral("Veículo"), "edtveiculo");
    falta("CLIENTE", QStringLiteral("Cliente"), "edtcliente");
    falta("ATENDENTE", QStringLiteral("Atendente"), "edtatendente");
    // The time of issue is recorded when a new order is saved; changing a stored order leaves the
    // first time as it was.
    if (situacao_registro() != 0) {
        if (ds.state() == EstadoAbertura::Browse) {
            ds.edit();
        }
        ds.fieldByName("HORA_EMISSAO_ORDEM_SERVICO")
            .setAsString(relogio().time().toString(QStringLiteral("hh:mm")));
    }
}

// Writes the order. False means it was not written, and numero_documento then keeps its earlier
// value.
bool Tfrmmov_ordem_servico_oficina_mecanica::aplicaAlteracoes() {
    auto& ds = dataSet();
    // Nobody else may hold the order while it is written.
    bloqueia_ordem_servico();
    trava_.libera();
    GravacaoOrdemServico opcoes;
    opcoes.modo_inclusao = situacao_registro();
    // The mirror row goes with the order, in its transaction.
    opcoes.espelho_dav = true;
    int numero = 0;
    if (!grava_ordem_servico(dm->Firebird, ds, opcoes, &numero)) {
        return false;
    }
    // Leaves the number that was written for btnimprimirClick, which uses it when the window has
    // already moved on to a new order.
    numero_documento = numero;
    return true;
}

// Starts the change of a stored order. Every refusal returns before btnalterarClick, so the order
// stays on screen just for viewing.
void Tfrmmov_ordem_servico_oficina_mecanica::btnalterarOrdem() {
    const int numero = numeroMostrado();
    // Print mark and status are read from the database again, since another user may have printed
    // or invoiced the order after it was shown.
    const forms::LinhaCodigo l = forms::le_linha_codigo(
        "SELECT NUMERO, STATUS, DAV_IMPRESSO FROM MOV_ORDEM_SERVICO WHERE EMPRESA = :EMPRESA AND "
        "NUMERO = :NUMERO",
        {{"EMPRESA", db::Value(empresa_atual)}, {"NUMERO", db::Value(numero)}});
    if (l.empty()) {
        mostra_mensagem(
            QStringLiteral("Ordem de Serviço não Informado ou Inexistente. Verifique..."));
        return;
    }
    if (forms::coluna_linha(l, "DAV_IMPRESSO") == QLatin1String("2")) {
        mostra_mensagem(
            QStringLiteral("A Ordem de Serviço do Cliente já foi Impresso. Não é Mais Permitido "
                           "Alterar a Ordem de Serviço"));
        return;
    }
    const QString status = forms::coluna_linha(l, "STATUS");
    // These three statuses close an order to changes; any other, such as kAberta, lets it through.
    if (status == kFaturada || status == kCancelada || status == kAlterada) {
        mostra_mensagem(QStringLiteral("A Ordem de Serviço do Cliente se encontra ") + status +
                        QStringLiteral(". Impossível Alterar o Registro"));
        return;
    }
    btnalterarClick();
    // Must follow btnalterarClick: reading the order again runs aposAbrir, which releases the
    // lock, so one taken earlier would be lost.
    bloqueia_ordem_servico();
    if (dataSet().state() == EstadoAbertura::Browse) {
        dataSet().edit();
    }
}

// Prints the shown order or, on a new one, the last order saved. If a change is under way, what
// was typed survives the reading again that follows the print.
void Tfrmmov_ordem_servico_oficina_mecanica::btnimprimirClick() {
    // With situacao_registro at 1 the row on screen is not stored yet, so the number already in
    // numero_documento is kept. After order 57 is saved and the window clears, "Imprimir" still
    // prints 57.
    if (situacao_registro() != 1) {
        numero_documento = numeroMostrado();
    }
    const int numero = numero_documento;
    // A stored order under "Alterar": what was typed goes back on the row the print reads again,
    // and the order stays under "Alterar", so that "Gravar" still writes it.
    const bool alterando =
        situacao_registro() == 0 && existe() && emAlteracao() && numero == numeroMostrado();
    ValoresDigitados digitados;
    if (alterando) {
        // The copy must be taken before the order is read again, because that replaces the row and
        // what was typed in it.
        digitados = valores_digitados(dataSet());
        // The print records itself on the order's row: our lock may not hold it meanwhile.
        trava_.libera();
    }
    imprime_dav_ordem_servico(this, numero);
    titulo_tela_atual = windowTitle();
    if (alterando) {
        // Goes straight to the inherited handler, because btnalterarOrdem would refuse an order
        // already marked as printed. Reading first, then locking and editing, puts the typed
        // values on top of whatever the print wrote.
        btnalterarClick();
        bloqueia_ordem_servico();
        edita();
        repoe_valores_digitados(dataSet(), digitados);
        // Has an effect only if putting the values back left the row in Browse; the order must end
        // in edit mode so that "Gravar" finds it under change.
        edita();
        ui::FonteDados::avisaMudanca(dataSet());
        mostraKmAnterior();
        return;
    }
    // A stored order shown takes what the print wrote.
    if (situacao_registro() == 0 && numero == numeroMostrado()) {
        abreOrdem(numero);
    }
}

// Copies the shown order into a new one and saves it at once. An enabled "Alterar" is taken as the
// sign that a stored order is on screen.
void Tfrmmov_ordem_servico_oficina_mecanica::lbduplicarClick() {
    if (!controle(QStringLiteral("btnalterar"))->isEnabled() ||
        !mostra_confirmacao(QStringLiteral("Desejas Duplicar o Registro Selecionado?"))) {
        return;
    }
    // Noted before clearing, since afterwards numeroMostrado no longer gives the source order.
    const int origem = numeroMostrado();
    numero_documento = origem;
    // Starts the new order with its own number and defaults; the copy below is laid over them.
    btnlimparClick();
    db::Statement st(dm->Firebird, kSelectAbertura);
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = origem;
    st.execute();
    if (!st.next()) {
        return;
    }
    auto& ds = dataSet();
    for (int i = 0; i < st.fieldCount(); ++i) {
        const std::string nome = st.fieldName(i);
        // These keep the values of the new order: its own number, the open status and the mark of
        // not having been printed.
        if (nome == "NUMERO" || nome == "STATUS" || nome == "DAV_IMPRESSO" ||
            nome == "DAV_IMPRESSO_DATA") {
            continue;
        }
        const db::Value& v = st.field(i);
        // Blank source values are skipped so that they do not wipe the defaults: a source without
        // FORMA_COBRANCA still gives "Faturado".
        if (v.isNull() || v.asString().isEmpty()) {
            continue;
        }
        if (db::Field* f = ds.findField(nome)) {
            f->setValue(v);
        }
    }
    st.close();
    ui::FonteDados::avisaMudanca(ds);
    // Saves through the same handler as the "Gravar" button.
    btngravarClick();
}

// Handles the duplicate label, the date suggestions and the memo's cursor. Only the click on the
// label is consumed; focus events go on to the base class, so the controls still react to them.
bool Tfrmmov_ordem_servico_oficina_mecanica::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == lbduplicar_ && evento->type() == QEvent::MouseButtonRelease) {
        executa([this] { lbduplicarClick(); });
        return true;
    }
    if (evento->type() == QEvent::FocusIn) {
        if (alvo->objectName() == QLatin1String("edtemissao")) {
            executa([this] { entraData("edtemissao", 0); });
        } else if (alvo->objectName() == QLatin1String("edtprevisao_entrega")) {
            executa([this] { entraData("edtprevisao_entrega", 1); });
        } else if (alvo == memo_) {
            // Puts the cursor after the existing text, so that typing adds to the description of
            // the problem.
            memo_->moveCursor(QTextCursor::End);
        }
    }
    return forms::JanelaCadastro::eventFilter(alvo, evento);
}

// Describes the order to the generic record form: table, key taken from a generator and separate
// for each company, required description and the texts of its messages.
forms::DeclaracaoCadastro declaracao_abertura() {
    forms::DeclaracaoCadastro d;
    d.tela = QString::fromLatin1(kTelaAbertura);
    d.titulo = QStringLiteral("Abertura das Ordens de Serviço (Oficina Mecânica)");
    d.tela_consulta = QStringLiteral("frmcons_ordem_servico");
    d.tabela = "MOV_ORDEM_SERVICO";
    d.por_empresa = true;
    d.chave = forms::FonteChave::Gerador;
    d.coluna_chave = "NUMERO";
    d.rotulo_chave = QStringLiteral("Número");
    d.formato_chave = QStringLiteral("0000000000");
    d.descricao =
        ui::edit("edtdescricao", QStringLiteral("Descrição da Ordem de Serviço"), "DESCRICAO", 500)
            .maiusculas()
            .obrigatorio()
            .maximo(100);
    d.rotulo_vazio = QStringLiteral("Descrição da Ordem de Serviço");
    d.mensagem_inexistente =
        QStringLiteral("Ordem de Serviço não Informado ou Inexistente. Verifique...");
    d.item_exclusao = QStringLiteral("Ordem de Serviço");
    d.tem_inativo = false;
    // The order lookup starts from the number typed, with no caller's filter.
    d.semente_descricao = false;
    d.semente_chave = true;
    d.limpa_filtro_consulta = true;
    return d;
}

}  // namespace
}  // namespace zx::ordem_servico

namespace zx {

// Makes the screen available under its name. The factory holds its own copy of the declaration
// because it outlives this function, and each opening builds a new window from it.
void registra_tela_abertura_ordem_servico() {
    const forms::DeclaracaoCadastro d = ordem_servico::declaracao_abertura();
    registerScreen(d.tela, d.titulo, [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<ordem_servico::Tfrmmov_ordem_servico_oficina_mecanica>(d, pai);
    });
}

}  // namespace zx
