// The sales invoices summed up: one line per invoice with the quantity of its product and
// service items, plain, by customer or by carrier.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/report/report.h"
#include "reports/sales/notas_venda.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"
#include "reports/sales/urel_venda_vendedor_detalhado.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLayout>
#include <QStringList>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace zx::relatorios_compras_estoque {
namespace nota_fiscal_venda_resumido {

using report::Align;

const QString kTela = QStringLiteral("frmrel_nota_fiscal_venda_resumido");
const QString kTitulo = QStringLiteral("Relatório das Notas Fiscais de Venda Resumido");
const QString kNotas = QStringLiteral("Notas Fiscais");

// An invoice without product or without service items has no sum of that kind: it counts 0.
const char* const kSelecao = R"sql( SELECT Q.*, Q.INP_QUANTIDADE + Q.INS_QUANTIDADE AS QUANTIDADE
 FROM (SELECT N.SERIE N_SERIE, N.NUMERO N_NUMERO, N.EMISSAO N_EMISSAO, N.CLIENTE N_CLIENTE, N.NOME_CLIENTE
        N_NOME_CLIENTE, N.NOME_CONTATO N_NOME_CONTATO, N.VENDEDOR N_VENDEDOR, N.NOME_VENDEDOR N_NOME_VENDEDOR,
        N.TOTAL_NOTA N_TOTAL_NOTA, N.STATUS N_STATUS, N.TOTAL_PRODUTO N_TOTAL_PRODUTO, N.TRANSPORTADORA
        N_TRANSPORTADORA, N.NOME_TRANSPORTADORA N_NOME_TRANSPORTADORA,
        COALESCE((SELECT SUM(INP.QUANTIDADE)
         FROM MOV_IT_NOTA_VENDA_PRODUTO INP
         WHERE INP.EMPRESA = N.EMPRESA
           AND INP.SERIE = N.SERIE
           AND INP.NUMERO = N.NUMERO), 0) INP_QUANTIDADE,
        COALESCE((SELECT SUM(INS.QUANTIDADE)
         FROM MOV_IT_NOTA_VENDA_SERVICO INS
         WHERE INS.EMPRESA = N.EMPRESA
           AND INS.SERIE = N.SERIE
           AND INS.NUMERO = N.NUMERO), 0) INS_QUANTIDADE
 FROM MOV_NOTA_FISCAL_VENDA N
 LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON(NA.EMPRESA = N.EMPRESA
                                         AND NA.CADASTRO = N.NATUREZA_OPERACAO_01))sql";

// A status box of " Listar ": its word in the filter band and the statuses it keeps.
struct StatusNota {
    const char* caixa;
    const char* legenda;
    const char* palavra;
    std::vector<const char*> status;
};
const StatusNota kStatus[] = {
    {"cblistar_nota_fiscal_pendente", "Notas Fiscais Pendentes", "Pendente", {"Pendente", "NFE Pendente", "NFSE Pendente"}},
    {"cblistar_nota_fiscal_faturada", "Notas Fiscais Faturadas", "Faturada",
     {"Faturada", "NFE Autorizada", "NFSE Autorizada"}},
    {"cblistar_nota_fiscal_cancelada", "Notas Fiscais Canceladas", "Cancelada",
     {"Cancelada", "NFE Cancelada", "NFSE Cancelada"}},
    {"cblistar_nota_fiscal_gerada", "Notas Fiscais Geradas", "Gerada", {"NFE Gerada", "NFSE Gerada"}},
    {"cblistar_nota_fiscal_enviada", "Notas Fiscais Enviadas", "Enviada", {"NFE Enviada", "NFSE Enviada"}},
    {"cblistar_nota_fiscal_inutilizada", "Notas Fiscais Inutilizadas", "Inutilizada",
     {"NFE Inutilizada", "NFSE Inutilizada"}},
};
// The boxes a company without NF-e sees.
constexpr int kStatusSemNfe = 3;

forms::DeclaracaoRelatorio declaracao_resumido() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("N");
    d.recarrega_sessao = true;

    forms::FiltroData emissao;
    emissao.chave = QStringLiteral("data_emissao");
    emissao.legenda = QStringLiteral("Data da Emissão");
    emissao.rotulo = QStringLiteral("Emissão");
    emissao.nome_inicial = QStringLiteral("Data Inicial da Emissão");
    emissao.nome_final = QStringLiteral("Data Final da Emissão");
    emissao.coluna = QStringLiteral("N.EMISSAO");
    d.datas = {emissao};

    forms::FiltroCodigo vendedor = relatorios_vendas::filtro_venda_vendedor(QStringLiteral("vendedor"));
    vendedor.coluna = QStringLiteral("N.VENDEDOR");
    vendedor.papel_ao_filtrar = false;
    d.codigos = {notas_venda::filtro_cliente_nota(QStringLiteral("N.CLIENTE")), vendedor,
                 notas_venda::filtro_transportadora_nota(QStringLiteral("N.TRANSPORTADORA")),
                 notas_venda::filtro_natureza_nota(QStringLiteral("N.NATUREZA_OPERACAO_01"))};

    forms::GrupoOpcoes listar{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}};
    for (const StatusNota& s : kStatus) {
        listar.opcoes.push_back({QString::fromLatin1(s.caixa), QString::fromUtf8(s.legenda),
                                 QLatin1String(s.palavra) == QLatin1String("Faturada")});
    }
    d.opcoes = {listar,
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_cliente"), QStringLiteral("Cliente"), false},
                  {QStringLiteral("cbagrupar_transportadora"), QStringLiteral("Transportadora"), false}}},
                forms::ordem_numerica_alfabetica()};
    d.contagem = kNotas;
    return d;
}

enum class Leiaute { Simples, Cliente, Transportadora };

// The columns of a layout; the total is the products' with "Total dos Produtos".
std::vector<forms::ColunaRelatorio> colunas(Leiaute l, bool produtos) {
    std::vector<forms::ColunaRelatorio> c{{QStringLiteral("Série"), "N_SERIE", 35},
                                          {QStringLiteral("Número"), "N_NUMERO", 50, Align::Right},
                                          {QStringLiteral("Emissão"), "N_EMISSAO", 60, Align::Right}};
    switch (l) {
        case Leiaute::Simples:
            c.push_back({QStringLiteral("Cliente"), "N_CLIENTE", 50, Align::Right});
            c.push_back({QStringLiteral("Razão Social / Nome do Cliente"), "N_NOME_CLIENTE", 255});
            break;
        case Leiaute::Cliente:
            c.push_back({QStringLiteral("Contato"), "N_NOME_CONTATO", 95});
            c.push_back({QStringLiteral("Vendedor"), "N_VENDEDOR", 50, Align::Right});
            c.push_back({QStringLiteral("Nome do Vendedor"), "N_NOME_VENDEDOR", 160});
            break;
        case Leiaute::Transportadora:
            c.push_back({QStringLiteral("Contato"), "N_NOME_CONTATO", 95});
            c.push_back({QStringLiteral("Cliente"), "N_CLIENTE", 50, Align::Right});
            c.push_back({QStringLiteral("Nome do Cliente"), "N_NOME_CLIENTE", 160});
            break;
    }
    c.push_back({QStringLiteral("Quantidade"), "QUANTIDADE", 75, Align::Right, QStringLiteral(",0.000"), true});
    c.push_back({produtos ? QStringLiteral("Total Prod.") : QStringLiteral("Total"),
                 produtos ? "N_TOTAL_PRODUTO" : "N_TOTAL_NOTA", 80, Align::Right, QStringLiteral(",0.00"), true});
    c.push_back({QStringLiteral("Status"), "N_STATUS", 105});
    return c;
}

class Tfrmrel_nota_fiscal_venda_resumido : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_nota_fiscal_venda_resumido(QWidget* pai) : forms::JanelaRelatorio(declaracao_resumido(), pai) {
        // Kept as it is by "Limpar": made apart from the declared options.
        auto* listar = findChild<QGroupBox*>(QStringLiteral("gbfiltrar"));
        cblistar_total_produtos_ = new QCheckBox(QStringLiteral("Total dos Produtos"), listar);
        cblistar_total_produtos_->setObjectName(QStringLiteral("cblistar_total_produtos"));
        listar->layout()->addWidget(cblistar_total_produtos_);
        // Generated, sent and voided invoices exist only for a company that issues NF-e.
        usa_nfe_ = dm && dm->qryempresa.active() && !dm->qryempresa.isEmpty() &&
                   dm->qryempresa.fieldByName("UTILIZA_NFE").asString() == QLatin1String("2");
        for (int i = kStatusSemNfe; i < static_cast<int>(std::size(kStatus)); ++i) {
            findChild<QCheckBox*>(QString::fromLatin1(kStatus[i].caixa))->setVisible(usa_nfe_);
        }
    }

protected:
    void monta_membro(QString& filtro) override {
        rotulos_filtro_relatorio += QStringLiteral("Notas Fiscais Status ==>");
        complemento_filtro_relatorio += QStringLiteral(" ");
        int marcados = 0;
        for (const StatusNota& s : kStatus) {
            marcados += marcada(QString::fromLatin1(s.caixa)) ? 1 : 0;
        }
        if (marcados == 0 || marcados == static_cast<int>(std::size(kStatus))) {
            valores_filtro_relatorio +=
                usa_nfe_ ? QStringLiteral(" (X)Pendente  (X)Faturada  (X)Cancelada  (X)Gerada  (X)Enviada  (X)Inutilizada")
                         : QStringLiteral(" ( X ) Pendente                  ( X ) Faturada                 ( X ) Cancelada");
            return;
        }
        QString marcas = QStringLiteral(" ");
        QStringList condicoes;
        int n = 0;
        for (int i = 0; i < static_cast<int>(std::size(kStatus)); ++i) {
            const StatusNota& s = kStatus[i];
            const bool m = marcada(QString::fromLatin1(s.caixa));
            if (i < kStatusSemNfe || usa_nfe_) {
                marcas += QStringLiteral("(") + (m ? QStringLiteral("X") : QStringLiteral("  ")) + u')' +
                          QLatin1String(s.palavra) + QStringLiteral("  ");
            }
            if (!m) {
                continue;
            }
            for (const char* status : s.status) {
                const std::string nome = "STATUS_" + std::to_string(++n);
                condicoes << QStringLiteral("(N.STATUS = :") + QString::fromStdString(nome) + u')';
                defineParametro(nome, QString::fromLatin1(status));
            }
        }
        valores_filtro_relatorio += marcas;
        filtro += QStringLiteral("  AND (") + condicoes.join(QStringLiteral(" OR ")) + u')';
    }

    std::string consulta(const std::string& filtro) const override {
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        std::string ordem;
        switch (leiaute()) {
            case Leiaute::Cliente:
                ordem = numerica ? "Q.N_CLIENTE, Q.N_NOME_CLIENTE" : "Q.N_NOME_CLIENTE, Q.N_CLIENTE";
                break;
            case Leiaute::Transportadora:
                ordem = numerica ? "Q.N_TRANSPORTADORA, Q.N_NOME_TRANSPORTADORA"
                                 : "Q.N_NOME_TRANSPORTADORA, Q.N_TRANSPORTADORA";
                break;
            case Leiaute::Simples:
                if (!numerica) {
                    ordem = "Q.N_NOME_CLIENTE, Q.N_CLIENTE";
                }
                break;
        }
        return std::string(kSelecao) + "\n" + filtro + ") Q\n ORDER BY " + (ordem.empty() ? "" : ordem + ", ") +
               "Q.N_SERIE, Q.N_NUMERO";
    }

    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const Leiaute l = leiaute();
        colunas_ = colunas(l, cblistar_total_produtos_->isChecked());
        auto r = forms::pagina_padrao(colunas_, false, papel, kNotas);
        if (l == Leiaute::Simples) {
            return r;
        }
        const bool cliente = l == Leiaute::Cliente;
        forms::GrupoRelatorio g;
        g.nome = cliente ? QStringLiteral("cliente") : QStringLiteral("transportadora");
        g.campo = cliente ? QStringLiteral("N_CLIENTE") : QStringLiteral("N_TRANSPORTADORA");
        const char* nome = cliente ? "N_NOME_CLIENTE" : "N_NOME_TRANSPORTADORA";
        g.cabecalho = {{{}, g.campo.toStdString(), 50, Align::Right}, {{}, nome, 400}};
        g.rotulo = [nome](report::Context& c) { return c.text(QString::fromLatin1(nome)) + QStringLiteral(" ==>"); };
        g.contagem = kNotas;
        forms::agrupa_pagina(*r, colunas_, g);
        return r;
    }

private:
    Leiaute leiaute() const {
        if (marcada(QStringLiteral("cbagrupar_cliente"))) {
            return Leiaute::Cliente;
        }
        return marcada(QStringLiteral("cbagrupar_transportadora")) ? Leiaute::Transportadora : Leiaute::Simples;
    }

    QCheckBox* cblistar_total_produtos_ = nullptr;
    bool usa_nfe_ = false;
    std::vector<forms::ColunaRelatorio> colunas_;
};

}  // namespace nota_fiscal_venda_resumido

void registra_nota_fiscal_venda() {
    using namespace nota_fiscal_venda_resumido;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_nota_fiscal_venda_resumido>(pai);
    });
}

}  // namespace zx::relatorios_compras_estoque
