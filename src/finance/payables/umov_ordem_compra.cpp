/*
 * Implements the purchase order window: it loads one order by company and number, resolves the
 * supplier, vehicle and employee codes, checks the fields before a save and prints the order after
 * it. Two operations reach into accounts payable, where the order's titles are found by document
 * 'OC', supplier, number and series '1'. Changing the supplier of a stored order is refused once a
 * title has a payment, and deleting an order first goes through the cheque situation window, then
 * saves the order and its cheques together. Keys, answers and permissions travel to and from other
 * windows in shared variables, so these must be set just before a window opens and read just after
 * it closes.
 */
#include "finance/payables/umov_ordem_compra.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/aciona_impressao_dos.h"
#include "forms/codigos_cabecalho.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "sales/repasse_titulos.h"

#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

#include <functional>
#include <vector>

namespace zx::pagar {
namespace ordem {

const QString kTelaOrdem = QStringLiteral("frmmov_ordem_compra");
const QString kTituloOrdem = QStringLiteral("Abertura das Ordens de Compra");
const QString kItemOrdem = QStringLiteral("Ordem de Compra");
// ordem_compra_tem_pagamento spells the same 'OC' inside its SQL; the two must change together.
const QString kDocumento = QStringLiteral("OC");

// CAD_PESSOA is joined twice, once for the supplier and once for the employee. The LEFT joins keep
// an order whose supplier or vehicle is empty. Vehicles are looked up within the company, people
// by code alone. The aliased names are the dataset fields shown in the read-only boxes.
const char* const kSqlOrdem = R"sql(SELECT O.EMPRESA, O.NUMERO, O.EMISSAO, O.FORNECEDOR, O.DESCRICAO, O.VEICULO,
       O.KM_IDA, O.FUNCIONARIO, O.STATUS, O.OBSERVACAO,
       CAST(FO.NOME AS VARCHAR(80)) AS NOME_FORNECEDOR,
       CAST(VE.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_VEICULO,
       CAST(VE.PLACA AS VARCHAR(8)) AS PLACA_VEICULO,
       CAST(FU.NOME AS VARCHAR(80)) AS NOME_FUNCIONARIO
  FROM MOV_ORDEM_COMPRA O
  LEFT JOIN CAD_PESSOA FO ON FO.CADASTRO = O.FORNECEDOR
  LEFT JOIN CAD_VEICULO VE ON VE.EMPRESA = O.EMPRESA AND VE.CADASTRO = O.VEICULO
  LEFT JOIN CAD_PESSOA FU ON FU.CADASTRO = O.FUNCIONARIO
 WHERE O.EMPRESA = :EMPRESA AND O.NUMERO = :NUMERO)sql";

}  // namespace ordem

// Describes how each code field finds its row and which order fields that row fills. The vector is
// returned by value, so a caller may adapt its own copy.
std::vector<forms::MembroCodigo> membros_ordem_compra() {
    using forms::LinhaCodigo;
    using forms::MembroCodigo;
    std::vector<MembroCodigo> l;
    MembroCodigo fornecedor = MembroCodigo::de(
        "fornecedor", "FORNECEDOR", "SELECT CADASTRO, NOME, TIPO_FORNECEDOR FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
    fornecedor.semente = "NOME_FORNECEDOR";
    fornecedor.consulta = "frmcons_pessoa";
    fornecedor.cadastro = "frmcad_pessoa";
    // Each pair is the order's field, then the column of the lookup SQL it is filled from; the
    // column has to be in that SELECT.
    fornecedor.preenche = {{"NOME_FORNECEDOR", "NOME"}};
    fornecedor.papeis = forms::Fornecedores;
    // Tests the role of the person found, so a person who exists but is not a supplier is turned
    // down with this message. TIPO_FORNECEDOR is selected above just for this test.
    fornecedor.teste = [](const LinhaCodigo& r, bool digitado, db::ClientDataSet&) {
        return forms::teste_papel(r, digitado, "TIPO_FORNECEDOR", nullptr,
                                  " não está configurado como Fornecedor. Verifique...");
    };
    l.push_back(fornecedor);

    MembroCodigo veiculo = MembroCodigo::de(
        "veiculo", "VEICULO",
        "SELECT CADASTRO, DESCRICAO, PLACA FROM CAD_VEICULO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    veiculo.semente = "PLACA_VEICULO";
    veiculo.consulta = "frmcons_veiculo";
    veiculo.cadastro = "frmcad_veiculo";
    // One code fills two fields: a vehicle with description CAMINHAO and plate ABC1234 puts the
    // first in DESCRICAO_VEICULO and the second in PLACA_VEICULO. A vehicle has no role, so there
    // is no test.
    veiculo.preenche = {{"DESCRICAO_VEICULO", "DESCRICAO"}, {"PLACA_VEICULO", "PLACA"}};
    l.push_back(veiculo);

    MembroCodigo funcionario = MembroCodigo::de(
        "funcionario", "FUNCIONARIO",
        "SELECT CADASTRO, NOME, TIPO_FUNCIONARIO FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
    funcionario.semente = "NOME_FUNCIONARIO";
    funcionario.consulta = "frmcons_pessoa";
    funcionario.cadastro = "frmcad_pessoa";
    funcionario.preenche = {{"NOME_FUNCIONARIO", "NOME"}};
    // The same person lookup as the supplier's, narrowed to employees.
    funcionario.papeis = forms::Funcionarios;
    funcionario.teste = [](const LinhaCodigo& r, bool digitado, db::ClientDataSet&) {
        return forms::teste_papel(r, digitado, "TIPO_FUNCIONARIO", nullptr,
                                  " não está configurado como Funcionário. Verifique...");
    };
    l.push_back(funcionario);
    return l;
}

namespace ordem {

using forms::LinhaCodigo;
using forms::MembroCodigo;

// Built on the first call and kept, so the reference stays valid for the life of the windows that
// use it.
const std::vector<MembroCodigo>& referencias_ordem() {
    static const std::vector<MembroCodigo> lista = membros_ordem_compra();
    return lista;
}

// F4 in the number field opens the order lookup; the code fields keep their own F4.
class TeclaConsultaNumero : public QObject {
public:
    // Passing the parent to QObject makes the window own the filter and delete it with itself.
    TeclaConsultaNumero(QObject* pai, std::function<void()> acao) : QObject(pai), acao_(std::move(acao)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // Requiring no modifier lets Alt+F4 go on to close the window.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4 &&
            static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier) {
            ui::Janela::executa(acao_);
            // True stops the key here; without it the field would handle F4 as well.
            return true;
        }
        return false;
    }

private:
    std::function<void()> acao_;
};

// The order's title key as the login state carries it to the payables windows.
void chave_ordem(int fornecedor, int numero) {
    documento_referencia = kDocumento;
    tipo_documento = kDocumento;
    fornecedor_selecionado = fornecedor;
    numero_documento = numero;
    serie_documento = QStringLiteral("1");
}

}  // namespace ordem

using namespace ordem;

// Tells whether payables holds a payment row for the order under this supplier. The supplier is
// part of the key, so after a change of supplier the old code must be passed to find the old
// titles.
bool ordem_compra_tem_pagamento(int fornecedor, int numero) {
    db::Statement st(dm->Firebird,
                     "SELECT FIRST 1 PARCELA FROM MOV_IT_CONTAS_PAGAR WHERE EMPRESA = :EMPRESA AND DOCUMENTO = 'OC' "
                     "AND FORNECEDOR = :FORNECEDOR AND NUMERO = :NUMERO AND SERIE = '1'");
    st.param("EMPRESA") = empresa_atual;
    st.param("FORNECEDOR") = fornecedor;
    st.param("NUMERO") = numero;
    st.execute();
    const bool achou = st.next();
    st.close();
    return achou;
}

// Receives the name of the supplier the order has now, not of the one being chosen. The \r breaks
// the message into two lines.
QString recusa_troca_fornecedor_ordem(const QString& nome) {
    return QStringLiteral("A Ordem de Compra do Fornecedor ") + nome +
           QStringLiteral("\rpossuí Títulos que já foram Pagos Parcialmente ou Integralmente. Impossível Alterar o "
                          "Fornecedor da Ordem de Compra");
}

// Opens the cheque situation window for the order's titles and returns its answer. The key must be
// set first, because the window gets no arguments.
bool situacao_cheques_ordem_compra(QWidget* janela, int fornecedor, int numero) {
    chave_ordem(fornecedor, numero);
    tipo_movimento_cheque = QStringLiteral("Compra/Despesa");
    // Cleared beforehand, so a window that closes without confirming, or does not open, counts as
    // a refusal and not as an earlier yes.
    confirmado = false;
    abre_tela_ou_avisa(QStringLiteral("frmcons_situacao_cheque_contas_pagar"),
                       QStringLiteral("Consulta da Situação dos Cheques no Contas a Pagar"), janela);
    if (janela) {
        restaura_tela(dm->Firebird, *janela);
    }
    return confirmado;
}

// Expects the caller to have made its change in the order's dataset already; btnexcluirClick
// deletes the record there first. Returns the result of the save, and lets an exception through
// after closing the cheque dataset.
bool grava_ordem_compra_com_cheques(db::ClientDataSet& ordem, int fornecedor, int numero) {
    // The order first: the database takes its titles with their payment rows, whose statement
    // lines are reversed while the titles still exist; then the company cheques those rows named.
    db::ClientDataSet& cheques = dm->cdscheque_emitido_aux;
    // The dataset is shared through dm, so it may still be open for another title; closing it
    // makes the open below run with the new parameters.
    cheques.close();
    chave_ordem(fornecedor, numero);
    dm->MOV_CHEQUE_EMITIDO_AUX.param("EMPRESA") = empresa_atual;
    dm->MOV_CHEQUE_EMITIDO_AUX.param("DOCUMENTO") = kDocumento;
    dm->MOV_CHEQUE_EMITIDO_AUX.param("FORNECEDOR") = fornecedor;
    dm->MOV_CHEQUE_EMITIDO_AUX.param("NUMERO") = numero;
    dm->MOV_CHEQUE_EMITIDO_AUX.param("SERIE") = QStringLiteral("1");
    // The range is wide enough to take in all the instalments of the order.
    dm->MOV_CHEQUE_EMITIDO_AUX.param("PARCELA_INICIAL") = 0;
    dm->MOV_CHEQUE_EMITIDO_AUX.param("PARCELA_FINAL") = 99999999;
    cheques.open();
    cheques.first();
    // Each deletion leaves the next row current, so three cheques take three passes. The rows
    // leave the dataset now and the database at the save.
    while (!cheques.isEmpty()) {
        cheques.deleteRecord();
    }
    bool gravou = false;
    try {
        // Both datasets go in one call, in the order they are to be written: the order, then the
        // cheques.
        gravou = salva_alteracoes(dm->Firebird, {&ordem, &cheques});
    } catch (...) {
        // The shared cheque dataset is closed on failure too, so its pending deletions do not stay
        // behind for the next user of it.
        cheques.close();
        throw;
    }
    cheques.close();
    return gravou;
}

// The print routine takes the order from numero_documento. A false result means the print is not
// available, which the user is told; the order itself is unaffected. The window may be null.
void imprime_ordem_compra(int numero, QWidget* janela) {
    numero_documento = numero;
    if (!aciona_impressao_dos("btnordem_compra", janela)) {
        mostra_mensagem(QStringLiteral(
            "A Impressão da Ordem de Compra não está disponível nesta versão do sistema."));
    }
    if (janela) {
        restaura_tela(dm->Firebird, *janela);
    }
}

// Runs while the base class is still waiting for its argument, so it must build from constants and
// not touch the window's members.
forms::DeclaracaoJanelaMovimento Tfrmmov_ordem_compra::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaOrdem;
    d.registro.tabela = "MOV_ORDEM_COMPRA";
    d.registro.sql_cabecalho = kSqlOrdem;
    d.registro.numero_gerador = true;
    d.titulo = kTituloOrdem;
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    // The control names are used again by montaTela, valida and the code fields, which find the
    // controls by these strings. The supplier is not marked as required, so other methods read an
    // empty one as 0.
    d.cabecalho = {
        ui::edit("edtfornecedor", QStringLiteral("Fornecedor"), "FORNECEDOR", 70),
        ui::edit("edtnome_fornecedor", QStringLiteral("Razão Social / Nome do Fornecedor"), "NOME_FORNECEDOR", 300),
        ui::edit("edtveiculo", QStringLiteral("Veículo"), "VEICULO", 70),
        ui::edit("edtdescricao_veiculo", QStringLiteral("Descrição do Veículo"), "DESCRICAO_VEICULO", 250),
        ui::edit("edtplaca_veiculo", QStringLiteral("Placa"), "PLACA_VEICULO", 80),
        ui::edit("edtkm_ida", QStringLiteral("KM Ida"), "KM_IDA", 80),
        ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 90).comFormato(data).obrigatorio(),
        ui::edit("edtdescricao", QStringLiteral("Descrição da Ordem de Compra"), "DESCRICAO", 400)
            .maiusculas()
            .obrigatorio(),
        ui::edit("edtfuncionario", QStringLiteral("Funcionário"), "FUNCIONARIO", 70).obrigatorio(),
        ui::edit("edtnome_funcionario", QStringLiteral("Nome do Funcionário"), "NOME_FUNCIONARIO", 300),
        ui::memo("edtobservacao", QStringLiteral("Observações"), "OBSERVACAO", 400, 60).maiusculas(),
        ui::edit("edtstatus", QStringLiteral("Status"), "STATUS", 90),
    };
    d.item = kItemOrdem;
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que a Ordem de Compra não foi Salva.\n\nDesejas Realmente Sair da Tela e Desfazer a "
        "Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados da Ordem de Compra foram Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return d;
}

Tfrmmov_ordem_compra::Tfrmmov_ordem_compra(QWidget* pai) : forms::JanelaMovimento(declara(), pai) {
    setObjectName(kTelaOrdem);
    tela_cheque_emitido = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_cheque_emitido"));
    montaTela();
}

Tfrmmov_ordem_compra::~Tfrmmov_ordem_compra() = default;

void Tfrmmov_ordem_compra::montaTela() {
    // These boxes show looked-up names and the status. They are read-only, and without focus the
    // Tab key passes over them.
    for (const char* nome : {"edtnome_fornecedor", "edtdescricao_veiculo", "edtplaca_veiculo", "edtnome_funcionario",
                             "edtstatus"}) {
        if (auto* e = qobject_cast<QLineEdit*>(campo(QString::fromLatin1(nome)))) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
    }
    if (QWidget* status = campo(QStringLiteral("edtstatus"))) {
        QFont f = status->font();
        f.setBold(true);
        f.setItalic(true);
        f.setUnderline(true);
        status->setFont(f);
    }
    auto* sbnumero = botaoConsulta(QStringLiteral("sbnumero"));
    layoutNumero()->insertWidget(2, sbnumero);
    connect(sbnumero, &QToolButton::clicked, this, [this] { executa([this] { sbnumeroClick(); }); });
    if (QWidget* numero = campo(QStringLiteral("edtnumero"))) {
        // F4 in the number field does the same as a click on the lookup button.
        numero->installEventFilter(new TeclaConsultaNumero(this, [this] { sbnumeroClick(); }));
    }
    btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
    layoutBotoes()->insertWidget(2, btnexcluir_);
    connect(btnexcluir_, &QPushButton::clicked, this, [this] { executa([this] { btnexcluirClick(); }); });
    btnimprimir_ = botao("btnimprimir", QStringLiteral("Imprimir"));
    // Both buttons go in at position 2. The second insertion pushes the first along, so Imprimir
    // ends at 2 and Excluir at 3.
    layoutBotoes()->insertWidget(2, btnimprimir_);
    connect(btnimprimir_, &QPushButton::clicked, this, [this] { executa([this] { btnimprimirClick(); }); });

    // The condition is a function, so the edit state and the save permission are read at the
    // moment a code is used, not when the window is built. The fields must already exist at this
    // point.
    codigos_ = new forms::CodigosCabecalho(this, cabecalho(), [this] { return emEdicao() && permite_gravar_tela; },
                                           kTelaOrdem);
    codigos_->instala(referencias_ordem());
    liga_teclas_consulta_movimento(*this);
}

void Tfrmmov_ordem_compra::showEvent(QShowEvent* e) {
    forms::JanelaMovimento::showEvent(e);
    // Set on each show and after the base class has done its part, so the button follows the
    // permission in force then.
    btnexcluir_->setEnabled(permite_excluir_tela);
}

// Gives a new order its starting values. The status is written regardless, while an issue date
// already present is kept.
void Tfrmmov_ordem_compra::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    c.fieldByName("STATUS").setValue(QStringLiteral("Pendente"));
    if (c.fieldByName("EMISSAO").isNull()) {
        c.fieldByName("EMISSAO").setValue(relogio().date());
    }
}

// Checks the date, the description and the employee in that order and stops at the first that
// fails, so the user gets one message at a time.
void Tfrmmov_ordem_compra::valida() {
    db::ClientDataSet& c = cabecalho();
    // Puts the cursor in the field and then throws, so control does not come back to valida and
    // the save is abandoned.
    const auto para = [this](const char* controle) {
        focaCampo(QString::fromLatin1(controle));
        throw Abort();
    };
    // A null date becomes an invalid QDate, so an empty and an impossible date share one test and
    // one message.
    const QDate emissao = c.fieldByName("EMISSAO").isNull() ? QDate() : c.fieldByName("EMISSAO").asDate();
    if (!emissao.isValid()) {
        mostra_mensagem(QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
        para("edtemissao");
    }
    const db::Field& descricao = c.fieldByName("DESCRICAO");
    // Trimmed, so a description made of spaces counts as empty.
    if (verifica_campo_nao_informado(descricao.isNull() ? QString() : descricao.asString().trimmed(),
                                     QStringLiteral("Descrição da Ordem de Compra"))) {
        para("edtdescricao");
    }
    const db::Field& funcionario = c.fieldByName("FUNCIONARIO");
    if (verifica_campo_nao_informado(
            funcionario.isNull() || funcionario.asInteger() < 1 ? QString() : funcionario.asString(),
            QStringLiteral("Funcionário"))) {
        para("edtfuncionario");
    }
}

// A stored order's new supplier: refused while the old supplier's titles carry a payment; the
// unpaid ones follow the order to the new supplier inside the save (the database does it).
void Tfrmmov_ordem_compra::antesGravar() {
    // An order not yet stored has no titles under another supplier, so there is nothing to check.
    if (registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado) {
        return;
    }
    const int numero = registro().numero();
    // The stored supplier is read from the database because the header may already hold the new
    // one.
    db::Statement st(dm->Firebird,
                     "SELECT O.FORNECEDOR, P.NOME FROM MOV_ORDEM_COMPRA O LEFT JOIN CAD_PESSOA P ON P.CADASTRO = "
                     "O.FORNECEDOR WHERE O.EMPRESA = :EMPRESA AND O.NUMERO = :NUMERO");
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero;
    st.execute();
    // With no stored row there is no old supplier to compare, and the save goes on.
    if (!st.next()) {
        st.close();
        return;
    }
    // Null counts as 0 on both sides, so an order that had no supplier and still has none is seen
    // as unchanged.
    const int antigo = st.field(0).isNull() ? 0 : st.field(0).asInteger();
    const QString nome = st.field(1).isNull() ? QString() : st.field(1).asString();
    st.close();
    const db::Field& f = cabecalho().fieldByName("FORNECEDOR");
    const int novo = f.isNull() ? 0 : f.asInteger();
    if (novo == antigo) {
        return;
    }
    chave_ordem(antigo, numero);
    // Asked for the old supplier: if the order is stored with 10 and the screen says 25, the
    // payments looked for are those of 10. The exception stops the save before anything is
    // written.
    if (ordem_compra_tem_pagamento(antigo, numero)) {
        mostra_mensagem(recusa_troca_fornecedor_ordem(nome));
        throw Abort();
    }
}

// The print follows every save, of the order stored (a new one under the number the save took).
void Tfrmmov_ordem_compra::aposGravar() {
    imprime_ordem_compra(registro().numero(), this);
}

void Tfrmmov_ordem_compra::sbnumeroClick() {
    auto* numero = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtnumero")));
    // Whatever is typed in the number field goes to the lookup as its starting text.
    texto_retorno = numero ? numero->text().trimmed() : QString();
    // Zeroed so that leaving the lookup without a choice is seen as 0 below and keeps the current
    // order on screen.
    codigo_retorno = 0;
    abreTela(QStringLiteral("frmcons_ordem_compra"), this);
    restaura_tela(dm->Firebird, *this);
    if (codigo_retorno < 1) {
        return;
    }
    // The key values follow the parameters of the header SQL: company, then number. If the chosen
    // order can no longer be read, the window is cleared.
    if (registro().abre({db::Value(empresa_atual), db::Value(codigo_retorno)})) {
        mostraGravado();
    } else {
        btnlimparClick();
    }
}

// Reads the order again from the database, so that printing and deleting work on what is stored
// and not on edits in the boxes. False means there is no stored order to act on; the tests run
// left to right, so an unsaved order is not looked up at all.
bool Tfrmmov_ordem_compra::recarrega() {
    const int n = registro().numero();
    if (n < 1 || registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado ||
        !registro().abre({db::Value(empresa_atual), db::Value(n)})) {
        return false;
    }
    mostraGravado();
    return true;
}

void Tfrmmov_ordem_compra::btnimprimirClick() {
    if (!recarrega()) {
        mostra_mensagem(QStringLiteral("Nº da Ordem de Compra não Informado ou Inexistente. Verifique..."));
        return;
    }
    imprime_ordem_compra(registro().numero(), this);
}

// Each way out after a refusal, a failure or a success clears the window, so no half-deleted order
// stays on screen.
void Tfrmmov_ordem_compra::btnexcluirClick() {
    if (!recarrega()) {
        mostra_aviso_exclusao_invalida(kItemOrdem);
        btnlimparClick();
        return;
    }
    db::ClientDataSet& ordem = cabecalho();
    // The name, the supplier and the number are taken now, because they are needed after the
    // record has left the dataset.
    const QString nome = ordem.fieldByName("NOME_FORNECEDOR").isNull() ? QString()
                                                                       : ordem.fieldByName("NOME_FORNECEDOR").asString();
    const int fornecedor = ordem.fieldByName("FORNECEDOR").isNull() ? 0 : ordem.fieldByName("FORNECEDOR").asInteger();
    const int numero = registro().numero();
    // A closed order gets this extra warning that its payables instalments will be reversed; the
    // confirmation follows in either case.
    if (ordem.fieldByName("STATUS").asString() == QLatin1String("Fechada")) {
        mostra_mensagem(QStringLiteral("Excluíndo a Ordem de Compra do Fornecedor ") + nome +
                        QStringLiteral("\ro Sistema irá Estornar todas as Parcelas do Contas a Pagar."));
    }
    if (!confirma_exclusao(QStringLiteral("Desejas Realmente Excluir a Ordem de Compra de"), nome)) {
        btnlimparClick();
        return;
    }
    // Comes before the deletion, so a refusal here leaves the order untouched.
    if (!situacao_cheques_ordem_compra(this, fornecedor, numero)) {
        btnlimparClick();
        return;
    }
    // Removes the record from the dataset only; the database is changed by the call below,
    // together with the cheques.
    ordem.deleteRecord();
    try {
        grava_ordem_compra_com_cheques(ordem, fornecedor, numero);
    } catch (...) {
        // Clears the window before passing the error on, since its dataset no longer holds the
        // record although the delete failed.
        btnlimparClick();
        throw;
    }
    btnlimparClick();
}

// Call once at start-up. The factory makes a new window each time the screen is opened by name.
void registra_tela_ordem_compra() {
    registerScreen(kTelaOrdem, kTituloOrdem, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_ordem_compra>(pai);
    });
}

}  // namespace zx::pagar
