/*
 * Fills a test database with the people, vehicles, products and service orders a test needs,
 * writing rows by direct SQL and returning their codes. Inserts go through one helper that binds
 * named parameters; new codes come from the highest one in the table plus one. An order can be
 * requested with almost nothing specified: missing client, attendant, vehicle or product rows are
 * created on demand and remembered in the fixture for later orders. SetUp must run first, because
 * it clears those remembered codes and finds the city that clients refer to. The assistance
 * variant builds an ordinary order, then rewrites it for equipment and a technician.
 */
#include "service_orders/ordem_servico_teste.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"
#include "service_orders/ordem_servico_registros.h"

#include <QDateTime>

#include <utility>
#include <vector>

namespace zx::test {
namespace ordem_servico_teste {
namespace {

using Parametros = std::vector<std::pair<const char*, db::Value>>;

// Values are bound by name, so the order of the list is irrelevant, but its names must match the
// placeholders in the SQL, written without the colon. Where a statement needs one value in two
// places, callers use two names, such as E and E2, and have to supply both.
void grava(db::Connection& banco, const char* sql, const Parametros& parametros) {
    db::Statement st(banco, sql);
    for (const auto& [nome, valor] : parametros) {
        st.param(nome) = valor;
    }
    st.execute();
}

// Lets an order omit an optional date: an invalid QDate becomes an empty Value instead of being
// bound as a date.
db::Value dataOuNulo(const QDate& d) {
    return d.isValid() ? db::Value(d) : db::Value();
}

}  // namespace
}  // namespace ordem_servico_teste

namespace ost = ordem_servico_teste;

void OrdemServicoTest::SetUp() {
    JanelaTest::SetUp();
    // A fatal failure or skip in the base SetUp only returns from that function, so it has to be
    // tested here; otherwise the queries below would run on a fixture that was not fully prepared.
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    // Zero means "not created yet" for these codes. The default getters and the create methods
    // test for it, so a leftover value would point at a row that the current test never inserted.
    cliente_ = atendente_ = veiculo_ = marca_ = modelo_ = produto_ = 0;
    cidade_ = 0;
    // An existing row for the city is reused, and one is inserted only when the lookup finds
    // nothing, so repeated runs against the same data do not add duplicates.
    const QStringList cidade =
        linhas(QStringLiteral("SELECT FIRST 1 CADASTRO FROM CAD_CIDADE WHERE NOME = 'LONDRINA'"));
    cidade_ = cidade.isEmpty() ? 0 : cidade.front().toInt();
    if (cidade_ == 0) {
        cidade_ = proximoCodigo(QStringLiteral("CAD_CIDADE"));
        ost::grava(banco(),
                   "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (:C, 'LONDRINA', 'PR')",
                   {{"C", cidade_}});
    }
}

// Returns the highest CADASTRO plus one, or 1 for an empty table. The filter is appended verbatim
// after the table name, so it must begin with a space and its own WHERE. Tables keyed by company
// pass one, giving independent numbering per company. Nothing is reserved: the code stays free
// only until another row takes it, so insert before asking again.
int OrdemServicoTest::proximoCodigo(const QString& tabela, const QString& filtro) {
    const QStringList l =
        linhas(QStringLiteral("SELECT COALESCE(MAX(CADASTRO), 0) + 1 FROM ") + tabela + filtro);
    return l.isEmpty() ? 1 : l.front().toInt();
}

int OrdemServicoTest::criaCliente(const QString& nome, int codigo, const QString& email) {
    // A positive code is used exactly as given, even below 1000. Generated ones start at 1000: an
    // empty table suggests 1 and yields 1000, while a maximum of 1500 yields 1501. The other
    // person methods share this rule and the same table, so their codes never need separate
    // ranges.
    const int c = codigo > 0 ? codigo : std::max(1000, proximoCodigo(QStringLiteral("CAD_PESSOA")));
    ost::grava(
        banco(),
        R"sql(INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, ENDERECO, BAIRRO, CIDADE, ESTADO,
                                            FONE_01, CELULAR, EMAIL)
                     VALUES (:C, :NOME, '2', 'RUA DAS OFICINAS', 'CENTRO', :CIDADE, 'PR', '(43)3333-4444',
                             '(43)99999-0000', :EMAIL))sql",
        {{"C", c},
         {"NOME", nome},
         {"CIDADE", cidade_},
         {"EMAIL", email.isEmpty() ? db::Value() : db::Value(email)}});
    return c;
}

// Creates a person whose client flag is '1', the off value, in contrast to the '2' written by
// criaCliente. City, address and contact columns are left unset.
int OrdemServicoTest::criaPessoa(const QString& nome, int codigo) {
    const int c = codigo > 0 ? codigo : std::max(1000, proximoCodigo(QStringLiteral("CAD_PESSOA")));
    ost::grava(banco(),
               "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (:C, :NOME, '1')",
               {{"C", c}, {"NOME", nome}});
    return c;
}

// Flags here use '2' for yes and '1' for no, as the inativo mapping shows. The row is a
// salesperson but not a client or an employee, which keeps it distinct from the one
// criaFuncionario writes. An empresa of zero or less falls back to the current company.
int OrdemServicoTest::criaAtendente(const QString& nome, int empresa, bool inativo, int codigo) {
    const int c = codigo > 0 ? codigo : std::max(1000, proximoCodigo(QStringLiteral("CAD_PESSOA")));
    ost::grava(
        banco(),
        R"sql(INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR, VEN_EMPRESA, VEN_INATIVO,
                                            TIPO_FUNCIONARIO, FUN_INATIVO)
                     VALUES (:C, :NOME, '1', '2', :EMPRESA, :INATIVO, '1', '1'))sql",
        {{"C", c},
         {"NOME", nome},
         {"EMPRESA", empresa > 0 ? empresa : empresa_atual},
         {"INATIVO", inativo ? "2" : "1"}});
    return c;
}

// Mirror image of criaAtendente: the employee flag is on and the salesperson flag off, with
// company and inactive state stored in the FUN_ columns instead of the VEN_ ones.
int OrdemServicoTest::criaFuncionario(const QString& nome, int empresa, bool inativo, int codigo) {
    const int c = codigo > 0 ? codigo : std::max(1000, proximoCodigo(QStringLiteral("CAD_PESSOA")));
    ost::grava(
        banco(),
        R"sql(INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FUNCIONARIO, FUN_EMPRESA, FUN_INATIVO,
                                            TIPO_VENDEDOR, VEN_INATIVO)
                     VALUES (:C, :NOME, '1', '2', :EMPRESA, :INATIVO, '1', '1'))sql",
        {{"C", c},
         {"NOME", nome},
         {"EMPRESA", empresa > 0 ? empresa : empresa_atual},
         {"INATIVO", inativo ? "2" : "1"}});
    return c;
}

int OrdemServicoTest::criaMarca(const QString& descricao, int codigo) {
    const QString filtro = QStringLiteral(" WHERE EMPRESA = ") + QString::number(empresa_atual);
    const int c = codigo > 0 ? codigo : proximoCodigo(QStringLiteral("CAD_MARCA_VEICULO"), filtro);
    ost::grava(banco(),
               "INSERT INTO CAD_MARCA_VEICULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (:E, "
               ":C, :D, '1')",
               {{"E", empresa_atual}, {"C", c}, {"D", descricao}});
    // Only the first brand of a test becomes the default for later models; creating more brands
    // does not move it. A test wanting another brand must pass its code to criaModelo.
    if (marca_ == 0) {
        marca_ = c;
    }
    return c;
}

int OrdemServicoTest::criaModelo(const QString& descricao, int marca, int codigo) {
    // Missing parents are built upwards. With no brand yet, criaMarca inserts one and stores it in
    // marca_, so the next model created with marca 0 shares that brand instead of adding another.
    if (marca == 0) {
        marca = marca_ > 0 ? marca_ : criaMarca();
    }
    const QString filtro = QStringLiteral(" WHERE EMPRESA = ") + QString::number(empresa_atual);
    const int c = codigo > 0 ? codigo : proximoCodigo(QStringLiteral("CAD_MODELO_VEICULO"), filtro);
    ost::grava(
        banco(),
        R"sql(INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, DESCRICAO, MARCA_VEICULO, INATIVO)
                     VALUES (:E, :C, :D, :M, '1'))sql",
        {{"E", empresa_atual}, {"C", c}, {"D", descricao}, {"M", marca}});
    if (modelo_ == 0) {
        modelo_ = c;
    }
    return c;
}

int OrdemServicoTest::criaVeiculo(const QString& placa, const QString& descricao, int modelo,
                                  int codigo) {
    // Same fallback as for brands, one level up: a vehicle without a model can trigger the
    // creation of a model, which in turn can trigger a brand. The vehicle itself is not stored in
    // veiculo_; only veiculoPadrao does that, so a vehicle made directly here is not picked up by
    // orders unless passed to them.
    if (modelo == 0) {
        modelo = modelo_ > 0 ? modelo_ : criaModelo();
    }
    const QString filtro = QStringLiteral(" WHERE EMPRESA = ") + QString::number(empresa_atual);
    const int c = codigo > 0 ? codigo : proximoCodigo(QStringLiteral("CAD_VEICULO"), filtro);
    // Year, colour, mileage, chassis and the remaining details are constants shared by vehicles
    // made here. Tests that need to tell two apart must rely on code, plate, description or model.
    ost::grava(
        banco(),
        R"sql(INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA, MODELO_VEICULO, ANO_FABRICACAO,
                                             ANO_MODELO, COR, KM, NUMERO_CHASSIS, NUMERO_RENAVAN, FROTA_VEICULO,
                                             COMBUSTIVEL, INATIVO)
                     VALUES (:E, :C, :D, :P, :M, 2018, 2019, 'BRANCO', 45000, '9BWZZZ377VT004251', '00123456789',
                             'F-07', 'FLEX', '1'))sql",
        {{"E", empresa_atual}, {"C", c}, {"D", descricao}, {"P", placa}, {"M", modelo}});
    return c;
}

// The sequence is computed inside the INSERT. MAX without GROUP BY returns one row even when the
// vehicle has no owners, so the first owner gets SEQ 1 and the next gets 2. The statement does not
// check whether the person is already an owner.
void OrdemServicoTest::criaProprietario(int veiculo, int pessoa) {
    ost::grava(banco(),
               R"sql(INSERT INTO CAD_VEICULO_PROPRIETARIO (EMPRESA, CADASTRO, SEQ, PROPRIETARIO)
                     SELECT :E, :V, COALESCE(MAX(SEQ), 0) + 1, :P FROM CAD_VEICULO_PROPRIETARIO
                     WHERE EMPRESA = :E2 AND CADASTRO = :V2)sql",
               {{"E", empresa_atual},
                {"V", veiculo},
                {"P", pessoa},
                {"E2", empresa_atual},
                {"V2", veiculo}});
}

int OrdemServicoTest::criaProduto(const QString& descricao, const QString& tipo, int codigo) {
    const QString filtro = QStringLiteral(" WHERE EMPRESA = ") + QString::number(empresa_atual);
    const int c = codigo > 0 ? codigo : proximoCodigo(QStringLiteral("CAD_PRODUTO"), filtro);
    // The sale price is fixed at 10 and is independent of order items, which carry their own
    // value.
    ost::grava(
        banco(),
        R"sql(INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, PRECO_VENDA, CONTROLA_ESTOQUE)
                     VALUES (:E, :C, :D, 'UN', :T, 10, '1'))sql",
        {{"E", empresa_atual}, {"C", c}, {"D", descricao}, {"T", tipo}});
    return c;
}

// Creates the client on first request and returns the same code afterwards, so orders that name no
// client share one. The attendant and vehicle getters work the same way.
int OrdemServicoTest::clientePadrao() {
    if (cliente_ == 0) {
        cliente_ = criaCliente();
    }
    return cliente_;
}

int OrdemServicoTest::atendentePadrao() {
    if (atendente_ == 0) {
        atendente_ = criaAtendente();
    }
    return atendente_;
}

int OrdemServicoTest::veiculoPadrao() {
    if (veiculo_ == 0) {
        veiculo_ = criaVeiculo();
    }
    return veiculo_;
}

// Inserts the order header, then its items, and returns the order number. Zero or non-positive
// references in the input are replaced by defaults, and rows they need are inserted before the row
// that uses them.
int OrdemServicoTest::criaOrdem(const OrdemTeste& o) {
    const int empresa = o.empresa > 0 ? o.empresa : empresa_atual;
    int numero = o.numero;
    // Numbering is per company, so two companies can both hold order 1. An explicit number is not
    // checked against existing orders.
    if (numero == 0) {
        const QStringList l = linhas(
            QStringLiteral(
                "SELECT COALESCE(MAX(NUMERO), 0) + 1 FROM MOV_ORDEM_SERVICO WHERE EMPRESA = ") +
            QString::number(empresa));
        numero = l.front().toInt();
    }
    const int veiculo = o.veiculo > 0 ? o.veiculo : veiculoPadrao();
    if (empresa != empresa_atual) {
        // Orders name a vehicle of their own company.
        ost::grava(banco(),
                   R"sql(UPDATE OR INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO)
                     VALUES (:E, :C, 'VEICULO DE OUTRA EMPRESA', '1') MATCHING (EMPRESA, CADASTRO))sql",
                   {{"E", empresa}, {"C", veiculo}});
    }
    double total = o.total;
    // A zero total means "derive it from the items", skipping cancelled ones: 2 x 10 plus a
    // cancelled 1 x 5 gives 20. A nonzero total is stored as given, even if it disagrees with the
    // items, which lets a test set up a mismatch. A zero header with active priced items cannot be
    // requested this way.
    if (total == 0) {
        for (const ItemOrdemTeste& i : o.itens) {
            total += i.cancelado ? 0 : i.quantidade * i.valor;
        }
    }
    // The whole total is recorded as products, with services at 0. An order without an original
    // number points to itself: order 7 stores 7 as its original. The encoded issue date is derived
    // from the same emissao as the plain one, so the two columns must be changed together.
    ost::grava(
        banco(),
        R"sql(INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, EMISSAO, HORA_EMISSAO_ORDEM_SERVICO,
                         EMISSAO_CRIPTOGRAFADO, PREVISAO_ENTREGA, HORA_ENTREGA, PRIORIDADE, CLIENTE, NOME_SOLICITANTE,
                         ATENDENTE, DETALHAMENTO_PROBLEMA, STATUS, FORMA_COBRANCA, UTILIZAR_PRECO_PROMOCAO,
                         TIPO_ORDEM_SERVICO_MECANICA, VEICULO, PRISMA, KM_ATUAL_VEICULO, TOTAL_PRODUTO,
                         TOTAL_SERVICO, TOTAL_ORDEM_SERVICO, NUMERO_ORDEM_SERVICO_ORIGINAL, VERSAO_ORDEM_SERVICO,
                         DAV_IMPRESSO, DAV_IMPRESSO_DATA)
                     VALUES (:EMPRESA, :NUMERO, :DESCRICAO, :EMISSAO, '08:00', :CIFRADO, :PREVISAO, '17:00', 'Normal',
                         :CLIENTE, 'MARIA SOLICITANTE', :ATENDENTE, 'BARULHO NO FREIO', :STATUS, 'Faturado', '1',
                         'Normal', :VEICULO, 12, :KM, :TOTAL, 0, :TOTAL2, :ORIGINAL, :VERSAO, :DAV, :DAV_DATA))sql",
        {{"EMPRESA", empresa},
         {"NUMERO", numero},
         {"DESCRICAO", o.descricao},
         {"EMISSAO", o.emissao},
         {"CIFRADO", db::Value::bytes(emissao_criptografada(o.emissao).toStdString())},
         {"PREVISAO", ost::dataOuNulo(o.previsao)},
         {"CLIENTE", o.cliente > 0 ? o.cliente : clientePadrao()},
         {"ATENDENTE", o.atendente > 0 ? o.atendente : atendentePadrao()},
         {"STATUS", o.status},
         {"VEICULO", veiculo},
         {"KM", o.km},
         {"TOTAL", total},
         {"TOTAL2", total},
         {"ORIGINAL", o.original > 0 ? o.original : numero},
         {"VERSAO", o.versao},
         {"DAV", o.dav_impresso},
         {"DAV_DATA", o.dav_impresso_data.isValid()
                          ? db::Value(QDateTime(o.dav_impresso_data, QTime(0, 0)))
                          : db::Value()}});
    int seq = 0;
    for (const ItemOrdemTeste& i : o.itens) {
        int produto = i.produto;
        // Items without a product share one default product, created at the first such item and
        // reused by later orders in the test.
        if (produto == 0) {
            if (produto_ == 0) {
                produto_ = criaProduto(QStringLiteral("PASTILHA DE FREIO"));
            }
            produto = produto_;
        }
        // This description is used only when the item has none of its own; if the product row is
        // not found either, the literal PRODUTO fills the column.
        const QStringList desc =
            linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_PRODUTO WHERE EMPRESA = ") +
                   QString::number(empresa_atual) + QStringLiteral(" AND CADASTRO = ") +
                   QString::number(produto));
        // A cancelled item keeps its quantity, value and total, although the derived header total
        // leaves it out. Its cancellation date is the issue date with a fixed time; for active
        // items both stay empty. SEQ counts from 1 in list order, cancelled items included.
        ost::grava(
            banco(),
            R"sql(INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO,
                             QUANTIDADE, VALOR_ORIGINAL, PERCENTUAL_DESCONTO, VALOR, TOTAL, TOTAL_PRODUTO, TOTAL_SERVICO,
                             DATA_INCLUSAO, HORA_INCLUSAO, ITEM_CANCELADO, DATA_CANCELAMENTO, HORA_CANCELAMENTO)
                         VALUES (:EMPRESA, :NUMERO, :SEQ, :PRODUTO, :DESCRICAO, 'UN', :QTDE, :VALOR, 0, :VALOR2, :TOTAL,
                             :TOTAL2, 0, :DATA, '08:10:00', :CANCELADO, :DATA_CANC, :HORA_CANC))sql",
            {{"EMPRESA", empresa},
             {"NUMERO", numero},
             {"SEQ", ++seq},
             {"PRODUTO", produto},
             {"DESCRICAO", !i.descricao.isEmpty()
                               ? i.descricao
                               : (desc.isEmpty() ? QStringLiteral("PRODUTO") : desc.front())},
             {"QTDE", i.quantidade},
             {"VALOR", i.valor},
             {"VALOR2", i.valor},
             {"TOTAL", i.quantidade * i.valor},
             {"TOTAL2", i.quantidade * i.valor},
             {"DATA", o.emissao},
             {"CANCELADO", i.cancelado ? "Sim" : "Não"},
             {"DATA_CANC", i.cancelado ? db::Value(o.emissao) : db::Value()},
             {"HORA_CANC", i.cancelado ? db::Value("09:00:00") : db::Value()}});
    }
    return numero;
}

void OrdemServicoTest::defineGeradorOrdem(int proximo) {
    // Created on first use, then set so that the next value taken is `proximo`.
    consulta_proximo_codigo(banco(), QStringLiteral("MOV_ORDEM_SERVICO"));
    const QString gerador = nome_gerador_tabela(banco(), QStringLiteral("MOV_ORDEM_SERVICO"));
    // The generator holds the last value handed out, hence the minus one: for proximo 100 it is
    // set to 99, and the next increment by one gives 100. This must follow the call that creates
    // it, which may itself consume a value. criaOrdem numbers from the table and does not advance
    // this generator.
    executa(("SET GENERATOR " + gerador + " TO " + QString::number(proximo - 1)).toStdString());
}

// The text is placed directly after SET, so callers write complete SQL assignments, including
// quotes around strings and commas between columns.
void OrdemServicoTest::empresa(const QString& atribuicoes) {
    executa(("UPDATE CAD_EMPRESA SET " + atribuicoes +
             " WHERE CADASTRO = " + QString::number(empresa_atual))
                .toStdString());
    // Session data loaded earlier would still hold the old company settings, so it is reloaded
    // once dm exists. Before that there is only the table to update.
    if (dm) {
        carrega_dados_sessao();
    }
}

// A receita of zero or less is stored as NULL, leaving the equipment without a linked
// prescription.
int OrdemServicoTest::criaEquipamento(const QString& descricao, const QString& marca, int receita) {
    const QString filtro = QStringLiteral(" WHERE EMPRESA = ") + QString::number(empresa_atual);
    const int c = proximoCodigo(QStringLiteral("CAD_EQUIPAMENTO"), filtro);
    ost::grava(
        banco(),
        R"sql(INSERT INTO CAD_EQUIPAMENTO (EMPRESA, CADASTRO, DESCRICAO, MARCA, RECEITA_MEDICA)
                     VALUES (:E, :C, :D, :M, :R))sql",
        {{"E", empresa_atual},
         {"C", c},
         {"D", descricao},
         {"M", marca},
         {"R", receita > 0 ? db::Value(receita) : db::Value()}});
    return c;
}

int OrdemServicoTest::criaOrdemAssistencia(const OrdemTeste& ordem, int equipamento, int tecnico,
                                           const QString& forma_cobranca) {
    // criaOrdem still resolves a vehicle, so a default one may be inserted even though the update
    // below detaches it from the order.
    const int numero = criaOrdem(ordem);
    // Must follow the same company rule as criaOrdem; otherwise the UPDATE would look for the
    // number under a different company and miss the new order.
    const int empresa = ordem.empresa > 0 ? ordem.empresa : empresa_atual;
    // The workshop's columns go: equipment and technician take their place.
    ost::grava(
        banco(),
        R"sql(UPDATE MOV_ORDEM_SERVICO SET VEICULO = NULL, PRISMA = NULL, KM_ATUAL_VEICULO = NULL,
                            EQUIPAMENTO = :EQ, TECNICO = :T, FORMA_COBRANCA = :F
                      WHERE EMPRESA = :E AND NUMERO = :N)sql",
        {{"EQ", equipamento > 0 ? equipamento : criaEquipamento()},
         {"T", tecnico > 0 ? tecnico : criaFuncionario(QStringLiteral("PAULO TECNICO"))},
         {"F", forma_cobranca},
         {"E", empresa},
         {"N", numero}});
    return numero;
}

}  // namespace zx::test
