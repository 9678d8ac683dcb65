#include "transport/ucons_carta_correcao_cte.h"

#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/consulta.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"

#include <QDialog>
#include <QShowEvent>

#include <string>

namespace zx::transporte {
namespace {

// The opening reads down from above any number: the newest CT-e's letters first.
const QString kMaiorNumeroCartaCce = QStringLiteral("2147483647");

forms::DeclaracaoConsulta declaracao_cartas_cce() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_carta_correcao_cte");
    c.sem_novo = true;  // the documents are made in their own windows
    c.titulo = QStringLiteral("Consulta das Notas Fiscais de Venda");
    c.tabela = "MOV_CARTA_CORRECAO_CTE";
    c.por_empresa = true;
    c.expressao_empresa = "CC.EMPRESA";
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    // The letter's own number walks its (EMPRESA, NUMERO) indexes; the CT-e's is the same value.
    c.expressao_codigo = "CC.NUMERO";
    c.titulo_codigo = QStringLiteral("Número");
    c.campo_descricao = "NOME_DESTINATARIO";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome do Destinatário");
    c.selecao =
        "SELECT CC.SERIE, CC.NUMERO, CC.NUMERO AS CADASTRO, CC.SEQ, CC.EMISSAO, CC.STATUS, "
        "CT.DESTINATARIO, CT.NOME_DESTINATARIO, CT.EMISSAO AS CT_EMISSAO "
        "FROM MOV_CARTA_CORRECAO_CTE CC "
        "LEFT OUTER JOIN MOV_CONHECIMENTO_TRANSPORTE CT ON (CT.EMPRESA = CC.EMPRESA "
        "AND CT.SERIE = CC.SERIE AND CT.NUMERO = CC.NUMERO)";
    // A letter whose CT-e was cancelled (or is gone: no status) is never offered.
    c.condicao = [] { return std::string("CT.STATUS <> 'CTE Cancelada'"); };
    c.colunas = {{"SERIE", QStringLiteral("Série"), 40},
                 {"CADASTRO", QStringLiteral("Número"), 60},
                 {"CT_EMISSAO", QStringLiteral("Emissão"), 75},
                 {"DESTINATARIO", QStringLiteral("Destinatário"), 70},
                 {"NOME_DESTINATARIO", c.titulo_descricao, 260},
                 {"SEQ", QStringLiteral("CC-e"), 40},
                 {"EMISSAO", QStringLiteral("Emissão CC-e"), 75},
                 {"STATUS", QStringLiteral("Status"), 110}};
    c.modos = {forms::modo_pesquisa(
        "cbdescricao", "Pesquisar pela Descrição ( F2 )", Qt::Key_F2, "CT.NOME_DESTINATARIO",
        "NOME_DESTINATARIO", "CT.EMISSAO, CT.NUMERO, CT.SERIE", "CT_EMISSAO;NUMERO;SERIE", 70)};
    c.descricao_inicial = false;
    c.minimo_registros = 19;
    c.minimo_abertura = 0;
    c.codigo_estrito = true;
    return c;
}

class Tfrmcons_carta_correcao_cte : public forms::JanelaConsulta {
public:
    explicit Tfrmcons_carta_correcao_cte(QWidget* pai)
        : forms::JanelaConsulta(declaracao_cartas_cce(), pai) {}

protected:
    // The family's first reading finds nothing; the opening proper follows it (showEvent).
    void antesDaConsulta() override { texto_retorno = kMaiorNumeroCartaCce; }

    std::string ordemEmpresa(const std::string&) const override { return {}; }

    void aposConsulta() override {
        dataSet().addIndex("IDXNUMERO", "NUMERO;SERIE");
        if (modoAtual() < 0) {
            dataSet().setIndexName("IDXNUMERO");
        }
        // A backward page short of the minimum restarts forward from the key it left, not from
        // the start of the list (the family's way): remembered for the next reading.
        recua_ = !abrindo_ && ordem_consulta == QLatin1String("Decrescente") &&
                 dataSet().recordCount() < minimo_registros_consulta;
        if (recua_) {
            chaveRecuo_ = texto_retorno;
        }
    }

    void parametros(db::Provider& p) const override {
        const bool recua = recua_;
        recua_ = false;
        if (!recua || ordem_consulta != QLatin1String("Crescente") || !texto_retorno.isEmpty()) {
            return;
        }
        texto_retorno = chaveRecuo_;
        if (modoAtual() < 0) {
            p.param("PESQUISA") = (QStringLiteral("0") + texto_retorno.trimmed()).toLongLong();
        } else {
            p.param("PESQUISA") = texto_retorno;
        }
    }

    void aposSelecionar() override {
        serie_documento =
            dataSet().isEmpty() ? QString() : dataSet().fieldByName("SERIE").asString();
    }

    void showEvent(QShowEvent* e) override {
        const bool primeira = !mostrada_;
        mostrada_ = true;
        forms::JanelaConsulta::showEvent(e);
        if (!primeira) {
            return;
        }
        executa([this] {
            abrindo_ = true;
            ordem_consulta = QStringLiteral("Decrescente");
            executa_consulta();
            abrindo_ = false;
            texto_retorno.clear();
            ordem_consulta = QStringLiteral("Crescente");
            escolhe_mais_recente_consulta(dataSet());
        });
    }

private:
    bool mostrada_ = false;
    bool abrindo_ = false;
    mutable bool recua_ = false;
    QString chaveRecuo_;
};

}  // namespace

std::unique_ptr<QDialog> cria_consulta_carta_correcao_cte(QWidget* pai) {
    return std::make_unique<Tfrmcons_carta_correcao_cte>(pai);
}

}  // namespace zx::transporte
