// The lookups of the registrations still to be checked for the fiscal files: products of the
// company in use and customers, each with ACERTO_CADASTRO "1".

#include "stock/acerto_cadastro.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/catalogs/catalogos.h"

#include <QCheckBox>
#include <QDialog>

namespace zx::estoque {

void registra_tela_produto_acerto();
void registra_tela_pessoa_acerto();

namespace {

// The values are positions in c.modos, filled as descricao, barras, referencia in
// membro_consulta_produto_acerto. Reordering one without the other would give the barcode handling
// to another search.
enum ModoProduto { mpDescricao, mpCodigoBarra, mpReferencia };

// The select, condition and search text are computed here rather than declared, since they depend
// on company settings, the day and the search mode. barra_encontrada_ links the steps:
// antesDaConsulta clears it, aposConsulta fills it after a barcode hit and aposSelecionar hands it
// back.
class Tfrmcons_produto_acerto : public forms::JanelaConsulta {
public:
    Tfrmcons_produto_acerto(forms::DeclaracaoConsulta d, QWidget* pai) : forms::JanelaConsulta(std::move(d), pai) {
        // Settings are read once, when the window is created, so a change made while it is open
        // shows only in the next window. In these flags "2" means yes.
        usa_referencia_ = coluna_empresa("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2");
        tipo_codigo_barras_ = coluna_empresa("TIPO_CODIGO_BARRAS");
        promocao_ = coluna_empresa("PERMITE_VENDER_PRECO_PROMOCAO") == QLatin1String("2");
        promocao_com_data_ =
            coluna_empresa("TIPO_TABELA_PRECO_PROMOCAO") == QStringLiteral("Utiliza o Preço de Promoção com Data de Validade");
        balanca_ = coluna_empresa("UTILIZA_BALANCA_ETIQUETA") == QLatin1String("2");
        caracter_balanca_ = coluna_empresa("CARACTER_BALANCA_ETIQUETA");
        // toInt gives 0 for an empty or non-numeric setting, and ajustaPesquisa asks for a start
        // above 0, so without positions no code is cut.
        inicio_balanca_ = coluna_empresa("POS_INICIAL_PRODUTO_BALANCA").toInt();
        fim_balanca_ = coluna_empresa("POS_FINAL_PRODUTO_BALANCA").toInt();
    }

protected:
    bool grade_() const { return tipo_codigo_barras_ == QLatin1String("Grade"); }

    void antesDaConsulta() override {
        const bool barras = grade_() || tipo_codigo_barras_ == QLatin1String("Simples");
        caixaModo(mpCodigoBarra)->setVisible(barras);
        caixaModo(mpCodigoBarra)->setEnabled(barras);
        barra_encontrada_.clear();
    }

    std::string textoSelecao() const override {
        const std::string hoje = "DATE '" + relogio().date().toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "'";
        std::string preco = "P.PRECO_VENDA";
        // Both settings are needed for the promotional price, and both end dates count: with sale
        // 10.00 and promotion 8.00, the last day still gives 8.00 and the day after gives 10.00. A
        // zero or null promotion price, or a null date, falls to ELSE and the sale price.
        if (promocao_ && promocao_com_data_) {
            preco = "(CASE WHEN P.PRECO_PROMOCAO > 0 AND P.DATA_INICIAL_PRECO_PROMOCAO <= " + hoje +
                    " AND P.DATA_FINAL_PRECO_PROMOCAO >= " + hoje + " THEN P.PRECO_PROMOCAO ELSE P.PRECO_VENDA END)";
        }
        return "SELECT DISTINCT P.CADASTRO, P.DESCRICAO, P.UNIDADE, P.REFERENCIA, P.PRECO_CUSTO, P.PRECO_VENDA, "
               "P.PRECO_PROMOCAO, P.DATA_INICIAL_PRECO_PROMOCAO, P.DATA_FINAL_PRECO_PROMOCAO, P.ESTOQUE, "
               "LP.DESCRICAO AS DESCRICAO_LOCALIZACAO_PRODUTO, P.INATIVO, P.TRIBUTO_ICMS, "
               "P.TIPO_INDICADOR_CALCULO, P.TIPO_MERCADORIA_MANUFATURADA, P.SUBGRUPO_PRODUTO, P.LINHA_PRODUTO, "
               "(CASE P.TRIBUTO_ICMS WHEN '000' THEN 'T' WHEN '040' THEN 'I' WHEN '041' THEN 'N' WHEN '060' THEN 'F' "
               "ELSE 'I' END) AS SITUACAO_TRIBUTARIA, " +
               preco +
               " AS PRECO FROM CAD_PRODUTO P "
               "LEFT OUTER JOIN CAD_IT_PRODUTO_CODIGO_BARRA I ON I.EMPRESA = P.EMPRESA AND I.PRODUTO = P.CADASTRO "
               "LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO LP ON LP.EMPRESA = P.EMPRESA AND "
               "LP.CADASTRO = P.LOCALIZACAO_PRODUTO";
    }

    std::string condicao() const override {
        // Company and check mark apply in every mode. filtro_relatorio is shared state: a value
        // other than the two tested adds no TIPO condition, so both kinds are listed together.
        std::string c = "P.EMPRESA = " + std::to_string(empresa_atual) + " AND P.ACERTO_CADASTRO = '1'";
        if (filtro_relatorio == QLatin1String("Produto")) {
            c += " AND P.TIPO = 'Produto'";
        } else if (filtro_relatorio == QStringLiteral("Prestação de Serviço")) {
            c += " AND P.TIPO = 'Prestação de Serviço'";
        }
        // A barcode search finds inactive products too.
        if (modoAtual() != mpCodigoBarra && !listaInativos()) {
            c += " AND P.INATIVO = '1'";
        }
        return c;
    }

    // Brings a typed barcode to the form compared with CODIGO_BARRA, since the F3 search is by
    // equality. Text of the other modes passes through untouched.
    QString ajustaPesquisa(int modo, const QString& texto) override {
        if (modo != mpCodigoBarra) {
            return texto;
        }
        const QString t = filtra_codigo_barras(texto);
        // A scale label: the product part of it is the code searched.
        if (t.startsWith(QLatin1String("20")) && balanca_ && !caracter_balanca_.isEmpty() &&
            t.left(1) == caracter_balanca_.left(1) && t.trimmed().size() == 13 && inicio_balanca_ > 0 &&
            fim_balanca_ >= inicio_balanca_) {
            // The positions count from 1 and include both ends. With start 3 and end 7, the label
            // 2012345006789 gives mid(2, 5), that is 12345. This part is returned as cut, without
            // the zero filling below.
            return t.mid(inicio_balanca_ - 1, fim_balanca_ - inicio_balanca_ + 1);
        }
        // Grade codes are searched as filtered; others are filled with zeros on the left to 13
        // characters, so 789 becomes 0000000000789.
        return grade_() ? t : completa_zeros_esquerda(t, 13);
    }

    void aposConsulta() override {
        // Cleared before the early return, or a barcode from an earlier search would be handed
        // back for a product later found by description.
        barra_encontrada_.clear();
        if (modoAtual() != mpCodigoBarra || texto_retorno.trimmed().isEmpty()) {
            return;
        }
        if (dataSet().isEmpty()) {
            mostra_mensagem(QStringLiteral("Código de Barra do Produto Inexistente. Verifique..."));
        } else {
            barra_encontrada_ = texto_retorno.trimmed();
        }
    }

    // Chooses the text handed back. Companies using references get the reference, or the code when
    // it is blank. Otherwise the barcode just searched wins, with the code as fallback, except
    // under Grade, where the text is empty if no barcode search found the product. With an empty
    // list texto_retorno stays as it was.
    void aposSelecionar() override {
        auto& ds = dataSet();
        if (ds.isEmpty()) {
            return;
        }
        const QString cadastro = ds.fieldByName("CADASTRO").asString().trimmed();
        const QString referencia = ds.fieldByName("REFERENCIA").asString().trimmed();
        if (usa_referencia_) {
            texto_retorno = referencia.isEmpty() ? cadastro : referencia;
        } else if (!grade_()) {
            texto_retorno = barra_encontrada_.isEmpty() ? cadastro : barra_encontrada_;
        } else {
            texto_retorno = barra_encontrada_;
        }
    }

private:
    bool usa_referencia_ = false;
    QString tipo_codigo_barras_;
    bool promocao_ = false;
    bool promocao_com_data_ = false;
    bool balanca_ = false;
    QString caracter_balanca_;
    int inicio_balanca_ = 0;
    int fim_balanca_ = 0;
    QString barra_encontrada_;
};

// Same order as c.modos in membro_consulta_pessoa_acerto; aposConsulta relies on mpCnpj being the
// last of the four.
enum ModoPessoa { mpNome, mpFantasia, mpCidade, mpCnpj };

class Tfrmcons_pessoa_acerto : public forms::JanelaConsulta {
public:
    using forms::JanelaConsulta::JanelaConsulta;

protected:
    void aposConsulta() override {
        if (modoAtual() == mpCnpj && dataSet().isEmpty()) {
            mostra_mensagem(QStringLiteral("CNPJ / CPF da Pessoa Inexistente. Verifique..."));
        }
    }

    // Inactive customers in red, by the customer's own mark.
    void coresLinha(const std::function<QString(const char*)>& valor, QColor& texto, QColor&) const override {
        texto = valor("CLI_INATIVO") == QLatin1String("2") ? declaracao().cor_inativo : QColor(Qt::black);
    }
};

}  // namespace

// c refers into m, so what is set below lands in the returned member. c.selecao stays unset
// because textoSelecao builds the select.
catalogos::Membro membro_consulta_produto_acerto() {
    catalogos::Membro m;
    auto& c = m.consulta;
    c.tela = QStringLiteral("frmcons_produto_acerto");
    c.titulo = QStringLiteral("Consulta do Acerto do Cadastro dos Produtos (SPED FISCAL)");
    c.tabela = "CAD_PRODUTO";
    c.tamanho_descricao = 120;
    c.titulo_descricao = QStringLiteral("Descrição do Produto");
    c.expressao_codigo = "P.CADASTRO";
    c.expressao_inativo = "";  // a barcode search lists inactive products too
    c.minimo_registros = 19;
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 55},
                 {"DESCRICAO", c.titulo_descricao, 330},
                 {"UNIDADE", QStringLiteral("UN"), 30},
                 {"REFERENCIA", QStringLiteral("Referência"), 98},
                 {"SITUACAO_TRIBUTARIA", QStringLiteral("Sit. Trib."), 40},
                 {"PRECO", QStringLiteral("Preço Venda"), 70, true, QStringLiteral(",0.00")},
                 {"TIPO_INDICADOR_CALCULO", QStringLiteral("IAT"), 30},
                 {"TIPO_MERCADORIA_MANUFATURADA", QStringLiteral("IPPT"), 30},
                 {"ESTOQUE", QStringLiteral("Estoque"), 70, true, QStringLiteral(",0.000")},
                 {"DESCRICAO_LOCALIZACAO_PRODUTO", QStringLiteral("Prateleira"), 90},
                 {"INATIVO", QStringLiteral("INATIVO"), 0, false}};
    using M = forms::ModoPesquisa;
    M descricao{"cbdescricao", QStringLiteral("Pesquisar pela Descrição ( F2 )"), Qt::Key_F2, "P.DESCRICAO",
                "DESCRICAO", "", "CADASTRO"};
    descricao.tamanho_prompt = 120;
    descricao.contem = true;
    M barras{"cbcodigo_barra", QStringLiteral("Pesquisar pelo Código Barra ( F3 )"), Qt::Key_F3, "I.CODIGO_BARRA",
             "CADASTRO", "", "", QStringLiteral("Código de Barra")};
    barras.tamanho_prompt = 25;
    // Exact match, on the code as ajustaPesquisa returns it; the other two searches look for the
    // text within the column.
    barras.igualdade = true;
    M referencia{"cbreferencia", QStringLiteral("Pesquisar pela Referência ( F4 )"), Qt::Key_F4, "P.REFERENCIA",
                 "REFERENCIA", "P.DESCRICAO", "DESCRICAO", QStringLiteral("Referência")};
    referencia.tamanho_prompt = 25;
    referencia.contem = true;
    c.modos = {descricao, barras, referencia};
    // Copied once all fields are set, and captured by value: c refers into the local m, which is
    // gone by the time the factory runs.
    const forms::DeclaracaoConsulta d = c;
    m.fabrica_consulta = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_produto_acerto>(d, pai);
    };
    return m;
}

catalogos::Membro membro_consulta_pessoa_acerto() {
    catalogos::Membro m;
    auto& c = m.consulta;
    c.tela = QStringLiteral("frmcons_pessoa_acerto");
    c.titulo = QStringLiteral("Consulta do Acerto do Cadastro dos Clientes (SPED FISCAL)");
    c.tabela = "CAD_PESSOA";
    c.campo_descricao = "NOME";
    c.tamanho_descricao = 80;
    c.titulo_descricao = QStringLiteral("Razão Social / Nome do Cliente");
    // The outer join keeps customers without a city. The city's name needs its alias because
    // P.NOME is selected too. CNPJ_CPF has no grid column but is the field the F5 search names.
    c.selecao = "SELECT P.CADASTRO, P.NOME, P.FANTASIA, P.FONE_01, CI.NOME AS NOME_CIDADE, P.CNPJ_CPF, "
                "P.CLI_INATIVO FROM CAD_PESSOA P LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE";
    c.expressao_codigo = "P.CADASTRO";
    c.expressao_inativo = "P.CLI_INATIVO";
    // TIPO_CLIENTE '2' narrows CAD_PESSOA to customers; without it, other people of the table
    // marked for checking would be listed too.
    c.condicao = [] { return std::string("P.TIPO_CLIENTE = '2' AND P.ACERTO_CADASTRO = '1'"); };
    c.minimo_registros = 19;
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 50},
                 {"NOME", c.titulo_descricao, 300},
                 {"FANTASIA", QStringLiteral("Nome Fantasia"), 160},
                 {"FONE_01", QStringLiteral("Fone 01"), 90},
                 {"NOME_CIDADE", QStringLiteral("Cidade"), 150},
                 {"CLI_INATIVO", QStringLiteral("CLI_INATIVO"), 0, false}};
    using M = forms::ModoPesquisa;
    M nome{"cbnome", QStringLiteral("Pesquisar pelo Nome ( F2 )"), Qt::Key_F2, "P.NOME", "NOME", "P.CADASTRO",
           "CADASTRO"};
    nome.tamanho_prompt = 80;
    M fantasia{"cbfantasia", QStringLiteral("Pesquisar pela Fantasia ( F3 )"), Qt::Key_F3, "P.FANTASIA", "FANTASIA",
               "P.NOME", "NOME", QStringLiteral("Nome Fantasia")};
    fantasia.tamanho_prompt = 60;
    M cidade{"cbcidade", QStringLiteral("Pesquisar pela Cidade ( F4 )"), Qt::Key_F4, "CI.NOME", "NOME_CIDADE",
             "P.NOME", "NOME", QStringLiteral("Cidade")};
    cidade.tamanho_prompt = 50;
    M cnpj{"cbcnpj_cpf", QStringLiteral("Pesquisar pelo CNPJ / CPF ( F5 )"), Qt::Key_F5, "P.CNPJ_CPF", "CNPJ_CPF",
           "", "", QStringLiteral("CPNJ / CPF"), QStringLiteral("cnpj"), 18};
    cnpj.igualdade = true;
    c.modos = {nome, fantasia, cidade, cnpj};
    const forms::DeclaracaoConsulta d = c;
    m.fabrica_consulta = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_pessoa_acerto>(d, pai);
    };
    return m;
}

void registra_telas_acerto() {
    registra_tela_produto_acerto();
    registra_tela_pessoa_acerto();
    catalogos::registra_membro(membro_consulta_produto_acerto());
    catalogos::registra_membro(membro_consulta_pessoa_acerto());
}

}  // namespace zx::estoque
