/*
 * Builds a report window that computes its own rows instead of relying on a single query. The
 * declaration tells the base window which filters and columns to show; filtra_dados then turns the
 * reference date into four pairs of date parameters, collects the customer codes and runs one
 * prepared query per code to fill the temporary table. The table of periods drives the parameters,
 * the SQL and the fields alike, so its order and suffixes tie these steps together.
 */
#include "finance/banking/urel_contas_receber_recebido_cliente.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/banking/filtros_contas_receber.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace zx::bancario {

namespace {

using TipoCampoRecebido = db::ColumnInfo::Type;

const QString kTelaRecebidoCliente = QStringLiteral("frmrel_contas_receber_recebido_cliente");
const QString kTituloRecebidoCliente = QStringLiteral("Relatório das contas a receber do valor recebido por cliente");

// The four windows that end on the reference date: days back, the suffix of their parameters
// and the column they fill. They overlap and each includes both ends.
struct PeriodoRecebido {
    int dias;
    const char* sufixo;
    const char* campo;
};
// A payment made 45 days before the reference date counts in the 12, 6 and 3 month columns but not
// in the 30 day one, so the four columns can't be added up. The order matters too:
// sql_cliente_recebido emits its sums in this sequence and filtra_dados reads them back by
// position.
const PeriodoRecebido kPeriodosRecebido[] = {
    {365, "12", "RECEBIDO_12_MESES"},
    {182, "06", "RECEBIDO_06_MESES"},
    {90, "03", "RECEBIDO_03_MESES"},
    {30, "01", "RECEBIDO_01_MES"},
};

// Every customer with a title or a payment of the company; customer 1 (the counter's
// anonymous buyer) only when chosen.
std::string sql_clientes_recebido(bool escolhido) {
    // The same condition goes into both halves, and UNION drops repeats, so a customer with both
    // titles and payments comes out once. :CLIENTE enters the text only when a customer was
    // chosen.
    const std::string condicao = escolhido ? "CLIENTE = :CLIENTE" : "CLIENTE > 1";
    return "SELECT CLIENTE FROM MOV_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND " + condicao +
           " UNION SELECT CLIENTE FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND " + condicao;
}

// One customer's sums, read through its first title: without a title there is no row.
std::string sql_cliente_recebido() {
    std::string sql = "SELECT FIRST 1 CL.NOME";
    // Each period adds a correlated sum with its own pair of parameters, such as :DATA_INICIAL12
    // and :DATA_FINAL12, the names filtra_dados defines. Joining payments to the titles instead
    // would count each payment once per title of the customer.
    for (const PeriodoRecebido& p : kPeriodosRecebido) {
        sql += std::string(",\n  (SELECT SUM(I.VALOR_PAGO) FROM MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = X.EMPRESA"
                           " AND I.CLIENTE = X.CLIENTE AND I.DATA_PAGAMENTO BETWEEN :DATA_INICIAL") +
               p.sufixo + " AND :DATA_FINAL" + p.sufixo + ") RECEBIDO_" + p.sufixo;
    }
    // The balance has no date condition: it is what the titles show now, even when the reference
    // date lies in the past.
    sql +=
        ",\n  (SELECT SUM(R.SALDO_LIQUIDO) FROM MOV_CONTAS_RECEBER R WHERE R.EMPRESA = X.EMPRESA"
        " AND R.CLIENTE = X.CLIENTE) SALDO\n"
        "FROM MOV_CONTAS_RECEBER X LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = X.CLIENTE)\n"
        "WHERE X.EMPRESA = :EMPRESA AND X.CLIENTE = :CLIENTE";
    return sql;
}

forms::DeclaracaoRelatorio declaracao_recebido_cliente() {
    using report::Align;
    forms::DeclaracaoRelatorio d;
    d.tela = kTelaRecebidoCliente;
    d.titulo = kTituloRecebidoCliente;
    d.titulo_relatorio = QStringLiteral("Relatório das Contas a Receber por Cliente Recebido");
    d.caminho = forms::Caminho::A;
    d.alias = QStringLiteral("R");
    // The reference date always applies; today is proposed.
    forms::FiltroData referencia;
    referencia.rotulo = QStringLiteral("Data de referência");
    referencia.nome_inicial = QStringLiteral("Data de Referência");
    // filtra_dados reads DATA_INICIAL without testing whether it is there, so the date can't be
    // optional.
    referencia.obrigatorio = true;
    referencia.unica = true;
    referencia.hoje = true;
    referencia.mensagem_inicial = QStringLiteral("Data de Referência não Informada ou Inválido. Verifique...");
    d.datas = {referencia};
    d.codigos = {filtro_conta_receber(QStringLiteral("cliente"))};
    d.opcoes = {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}},
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                {QStringLiteral("gbordenar"),
                 QStringLiteral(" Ordem "),
                 true,
                 {{QStringLiteral("cbordem_numerica"), QStringLiteral("Código do Cliente"), false},
                  {QStringLiteral("cbordem_alfabetica"), QStringLiteral("Nome do Cliente"), true}}}};
    const QString dinheiro = QStringLiteral(",0.00");
    // The second value of each entry must match a field created in define_tbtemp, where the period
    // fields take their names from kPeriodosRecebido.
    d.colunas = {{QStringLiteral("Cliente"), "CLIENTE", 50, Align::Right},
                 {QStringLiteral("Nome do Cliente"), "NOME_CLIENTE", 230},
                 {QStringLiteral("Recebido\n12 meses"), "RECEBIDO_12_MESES", 75, Align::Right, dinheiro, true},
                 {QStringLiteral("Recebido\n06 meses"), "RECEBIDO_06_MESES", 75, Align::Right, dinheiro, true},
                 {QStringLiteral("Recebido\n03 meses"), "RECEBIDO_03_MESES", 75, Align::Right, dinheiro, true},
                 {QStringLiteral("Recebido\n30 dias"), "RECEBIDO_01_MES", 75, Align::Right, dinheiro, true},
                 {QStringLiteral("Saldo"), "SALDO", 75, Align::Right, dinheiro, true}};
    d.contagem = QStringLiteral("Clientes");
    return d;
}

class Tfrmrel_contas_receber_recebido_cliente : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_contas_receber_recebido_cliente(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_recebido_cliente(), pai) {}

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"CLIENTE", TipoCampoRecebido::Integer});
        t.addFieldDef({"NOME_CLIENTE", TipoCampoRecebido::String, 80});
        for (const PeriodoRecebido& p : kPeriodosRecebido) {
            t.addFieldDef({p.campo, TipoCampoRecebido::Float});
        }
        t.addFieldDef({"SALDO", TipoCampoRecebido::Float});
        t.addIndex("IDXCLIENTE", "CLIENTE");
        // The code after the name keeps customers with the same name in a fixed order.
        t.addIndex("IDXNOME", "NOME_CLIENTE;CLIENTE");
    }

    void filtra_dados() override {
        const QDate referencia = parametros().at("DATA_INICIAL").asDate();
        for (const PeriodoRecebido& p : kPeriodosRecebido) {
            // With 31 December as reference, the 30 day window starts on 1 December and covers 31
            // days, since BETWEEN includes both ends. The dates are defined before prepara because
            // nothing sets them on the statement afterwards.
            defineParametro(std::string("DATA_INICIAL") + p.sufixo, referencia.addDays(-p.dias));
            defineParametro(std::string("DATA_FINAL") + p.sufixo, referencia);
        }

        // Of the family's filter only its parameters serve: the company and the chosen customer.
        std::vector<int> clientes;
        {
            auto lista = prepara(sql_clientes_recebido(parametros().count("CLIENTE") > 0));
            lista->execute();
            while (lista->next()) {
                clientes.push_back(lista->field(0).asInteger());
            }
        }
        db::ClientDataSet& t = tbtemp();
        auto st = prepara(sql_cliente_recebido());
        for (const int cliente : clientes) {
            st->param("CLIENTE") = cliente;
            st->execute();
            if (!st->next()) {
                continue;
            }
            // Slots 0 to 3 follow kPeriodosRecebido and slot 4 is the balance; field 0 of the
            // query is the name, hence the i + 1 below. A fifth period would change the size, both
            // loop limits and the balance's slot.
            double valores[5];
            bool algum = false;
            for (int i = 0; i < 5; ++i) {
                valores[i] = arredonda(st->field(i + 1).asDouble());
                algum = algum || valores[i] > 0;
            }
            // One rounded value above zero is enough for a line: nothing received and 50.00 open
            // is listed, nothing received and a balance of zero or less is not.
            if (!algum) {
                continue;
            }
            t.append();
            t.fieldByName("CLIENTE").setValue(cliente);
            t.fieldByName("NOME_CLIENTE").setValue(st->field(0));
            for (int i = 0; i < 4; ++i) {
                t.fieldByName(kPeriodosRecebido[i].campo).setValue(valores[i]);
            }
            t.fieldByName("SALDO").setValue(valores[4]);
            t.post();
        }
        st->close();
        t.setIndexName(marcada(QStringLiteral("cbordem_numerica")) ? "IDXCLIENTE" : "IDXNOME");
        t.first();
    }

    void ajusta_relatorio(report::Report& r) override {
        forms::colunas_duas_linhas(r);
        r.element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral")).text =
            QStringLiteral("T.O.T.A.L.  G.E.R.A.L.  ==>");
    }
};

}  // namespace

void registra_tela_contas_receber_recebido_cliente() {
    registerScreen(kTelaRecebidoCliente, kTituloRecebidoCliente, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_contas_receber_recebido_cliente>(pai);
    });
}

}  // namespace zx::bancario
