#include "reports/sales/telas_relatorios_vendas.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "reports/sales/vendas_faturadas.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include <algorithm>
#include <memory>
#include <string>

namespace zx::relatorios_vendas {
namespace venda_financeiro {

using report::Align;
using Tipo = db::ColumnInfo::Type;

const QString kTela = QStringLiteral("frmrel_venda_financeiro");
const QString kTitulo = QStringLiteral("Relatório de Vendas x Financeiro");

// One kind of sale and how its titles are found: same company, number and customer, and the
// register, series and document the sale leaves on them. Every kind reads under the alias V so
// the window's one filter serves the three.
struct TipoVenda {
    const char* documento;     // DOCUMENTO of the row and of its titles
    const char* serie;         // the row's SERIE
    const char* nome;          // the customer's name
    const char* valor;         // the sale's value
    const char* caixa_titulo;  // the titles' CAIXA
    const char* serie_titulo;  // the titles' SERIE (text)
    const char* origem;        // table V and its joins
};

const TipoVenda kCupom{"CF", "V.CAIXA", "V.NOME_CLIENTE", "V.TOTAL_CUPOM_FISCAL", "V.CAIXA",
                       "CAST(V.ANO AS VARCHAR(10))", " FROM MOV_CUPOM_FISCAL V"};
const TipoVenda kNota{"NF", "V.SERIE", "V.NOME_CLIENTE", "V.TOTAL_NOTA", ":NF_CAIXA",
                      "CAST(V.SERIE AS VARCHAR(10))",
                      " FROM MOV_NOTA_FISCAL_VENDA V"
                      " JOIN CAD_NATUREZA_OPERACAO N ON (N.EMPRESA = V.EMPRESA AND N.CADASTRO = V.NATUREZA_OPERACAO_01)"};
const TipoVenda kReceita{"RT", "CAST(NULL AS INTEGER)", "CL.NOME", "V.VALOR", ":RT_CAIXA", ":RT_SERIE",
                         " FROM MOV_RECEITA V LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = V.CLIENTE)"};

// Authorised invoices whose first operation nature bills.
CondicaoSql notas_autorizadas() {
    CondicaoSql c;
    c.texto = "  AND V.STATUS = :NF_STATUS  AND N.GERA_FATURAMENTO_OPERACIONAL = :NF_FATURAMENTO";
    c.parametros = {{"NF_STATUS", db::Value(QStringLiteral("NFE Autorizada"))},
                    {"NF_FATURAMENTO", db::Value(QStringLiteral("2"))},
                    {"NF_CAIXA", db::Value(QStringLiteral("NF"))}};
    return c;
}

// Revenue entries leave titles of register "RT", series 1.
CondicaoSql receitas() {
    CondicaoSql c;
    c.parametros = {{"RT_CAIXA", db::Value(QStringLiteral("RT"))}, {"RT_SERIE", db::Value(QStringLiteral("1"))}};
    return c;
}

std::string consulta_vendas(const TipoVenda& t, const std::string& filtro, const CondicaoSql& condicao) {
    return std::string("SELECT ") + t.serie + ", V.NUMERO, V.EMISSAO, V.CLIENTE, " + t.nome + ", " + t.valor +
           ", (SELECT SUM(R.VALOR) FROM MOV_CONTAS_RECEBER R WHERE R.EMPRESA = V.EMPRESA AND R.CAIXA = " +
           t.caixa_titulo + " AND R.DOCUMENTO = :TITULO_DOCUMENTO AND R.CLIENTE = V.CLIENTE AND R.NUMERO = V.NUMERO" +
           " AND R.SERIE = " + t.serie_titulo + ")" + t.origem + filtro + condicao.texto;
}

forms::DeclaracaoRelatorio declaracao_venda_financeiro() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::A;
    d.texto_progresso = QStringLiteral("Filtrando as Vendas. Aguarde...");
    d.alias = QStringLiteral("V");
    forms::FiltroData data;
    data.legenda = QStringLiteral("Emissão");
    data.rotulo = QStringLiteral("Emissão");
    data.coluna = QStringLiteral("V.EMISSAO");
    data.mensagem_inicial = QStringLiteral("Data Inicial não Informada ou Inválida. Verifique...");
    data.mensagem_final = QStringLiteral("Data Final não Informada ou Inválida. Verifique...");
    d.datas = {data};

    forms::FiltroCodigo cliente = filtro_cliente(QStringLiteral("V.CLIENTE"));
    // Someone who is not a customer is simply not found: the fields empty without a word.
    cliente.condicao_busca = "TIPO_CLIENTE = '2'";
    d.codigos = {cliente};

    d.opcoes = {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}},
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                forms::ordem_numerica_alfabetica(false)};
    const QString dinheiro = QStringLiteral(",0.00");
    d.colunas = {{QStringLiteral("Doc."), "DOCUMENTO", 30},
                 {QStringLiteral("Serie"), "SERIE", 36, Align::Right},
                 {QStringLiteral("Número"), "NUMERO", 52, Align::Right},
                 {QStringLiteral("Emissão"), "EMISSAO", 62, Align::Center},
                 {QStringLiteral("Cliente"), "CLIENTE", 48, Align::Right},
                 {QStringLiteral("Nome do Cliente"), "NOME_CLIENTE", 230},
                 {QStringLiteral("Valor"), "VALOR", 86, Align::Right, dinheiro, true},
                 {QStringLiteral("Valor Tít."), "VALOR_TITULOS", 86, Align::Right, dinheiro, true},
                 {QStringLiteral("Acréscimo"), "ACRESCIMO", 80, Align::Right, dinheiro, true}};
    d.contagem = QStringLiteral("Registros");
    return d;
}

class Tfrmrel_venda_financeiro : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_venda_financeiro(QWidget* pai) : forms::JanelaRelatorio(declaracao_venda_financeiro(), pai) {}

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"DOCUMENTO", Tipo::String, 2});
        t.addFieldDef({"SERIE", Tipo::Integer});
        t.addFieldDef({"NUMERO", Tipo::Integer});
        // A date and time, though the sales keep their dates alone.
        t.addFieldDef({"EMISSAO", Tipo::Timestamp});
        t.addFieldDef({"CLIENTE", Tipo::Integer});
        t.addFieldDef({"NOME_CLIENTE", Tipo::String, 80});
        t.addFieldDef({"VALOR", Tipo::Float});
        t.addFieldDef({"VALOR_TITULOS", Tipo::Float});
        t.addFieldDef({"ACRESCIMO", Tipo::Float});
        // The kind first either way: coupons, then invoices, then revenue entries.
        t.addIndex("IDXNUMERO", "DOCUMENTO;SERIE;NUMERO");
        t.addIndex("IDXCLIENTE", "DOCUMENTO;NOME_CLIENTE;SERIE;NUMERO");
    }

    // The issue date is always filtered: its box stays ticked and cannot be unticked.
    void limpa_membro() override {
        auto* data = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_data"));
        data->setEnabled(true);
        if (!data->isChecked()) {
            data->click();
        }
        data->setEnabled(false);
        findChild<QLineEdit*>(QStringLiteral("edtdata_inicial"))->setFocus();
    }

    void filtra_dados() override {
        db::ClientDataSet& t = tbtemp();
        t.setIndexName("IDXNUMERO");
        CondicaoSql nota = notas_autorizadas();
        le_vendas(kCupom, cupons_faturados("V", QStringLiteral("CF")));
        le_vendas(kNota, nota);
        le_vendas(kReceita, receitas());
        t.setIndexName(marcada(QStringLiteral("cbordem_numerica")) ? "IDXNUMERO" : "IDXCLIENTE");
        t.first();
    }

    void ajusta_relatorio(report::Report& r) override {
        r.element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral")).text = QStringLiteral("TOTAL GERAL ==>");
    }

private:
    void le_vendas(const TipoVenda& tipo, const CondicaoSql& condicao) {
        auto st = prepara(consulta_vendas(tipo, filtro_relatorio.toStdString(), condicao));
        vincula(*st, condicao);
        st->param("TITULO_DOCUMENTO") = db::Value(QString::fromLatin1(tipo.documento));
        st->execute();
        db::ClientDataSet& t = tbtemp();
        while (st->next()) {
            t.append();
            t.fieldByName("DOCUMENTO").setValue(db::Value(QString::fromLatin1(tipo.documento)));
            // A register's code ("001") is kept as its number.
            const db::Value& serie = st->field(0);
            if (!serie.isNull()) {
                t.fieldByName("SERIE").setValue(serie.asString().trimmed().toInt());
            }
            t.fieldByName("NUMERO").setValue(st->field(1));
            t.fieldByName("EMISSAO").setValue(st->field(2));
            t.fieldByName("CLIENTE").setValue(st->field(3));
            t.fieldByName("NOME_CLIENTE").setValue(st->field(4));
            const double valor = st->field(5).asDouble();
            const double titulos = st->field(6).asDouble();
            t.fieldByName("VALOR").setValue(arredonda(valor));
            t.fieldByName("VALOR_TITULOS").setValue(arredonda(titulos));
            // From the values as read: titles short of the sale leave no surcharge.
            t.fieldByName("ACRESCIMO").setValue(arredonda(std::max(0.0, titulos - valor)));
            t.post();
        }
    }
};

}  // namespace venda_financeiro

void registra_venda_financeiro() {
    registerScreen(venda_financeiro::kTela, venda_financeiro::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<venda_financeiro::Tfrmrel_venda_financeiro>(pai);
    });
}

}  // namespace zx::relatorios_vendas
