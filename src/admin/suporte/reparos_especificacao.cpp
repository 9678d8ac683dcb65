// Technical-data lines rewritten for whole product families: a material renamed, a
// line inserted after another, warranties in months

#include "admin/suporte/codigos_instalacao.h"
#include "admin/suporte/ferramentas_planilha.h"
#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/value.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zx::admin::suporte {
namespace reparos_especificacao {

const QString kConcluida = QStringLiteral("Atualização Concluída com sucesso.");

std::vector<std::pair<QString, QString>> chave_produto(int empresa, int produto) {
    return {{QStringLiteral("EMPRESA"), QString::number(empresa)},
            {QStringLiteral("CADASTRO"), QString::number(produto)}};
}

// ---- MDF to MDP ----------------------------------------------------------------------------

void troca_mdf_mdp(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral(
            "Deseja realmente alterar a descrição da Especificação Técnico de MDF para MDP?"))) {
        return;
    }
    const int fornecedor = codigo_instalacao(CodigoInstalacao::FornecedorMdfMdp);
    const ParametrosReparo filtro = {{"EMPRESA", db::Value(empresa_atual)},
                                     {"FORNECEDOR", db::Value(fornecedor)}};
    const auto troca = [](const QString& texto) {
        return QString(texto).replace(QStringLiteral("MDF"), QStringLiteral("MDP"),
                                      Qt::CaseInsensitive);
    };
    {
        BarraReparo barra(0, QStringLiteral("Atualizando o Cadastro de Produtos."));
        TransacaoReparo transacao;
        for (const auto& linha : transacao.seleciona(
                 R"sql(SELECT P.EMPRESA, P.CADASTRO, I.SEQ, I.DESCRICAO
    FROM CAD_PRODUTO P
    JOIN CAD_IT_PRODUTO_ESPECIF_TECNICA I ON I.EMPRESA = P.EMPRESA AND I.PRODUTO = P.CADASTRO
    WHERE P.EMPRESA = :EMPRESA AND P.FORNECEDOR = :FORNECEDOR AND I.DESCRICAO LIKE '%MDF%'
    ORDER BY P.CADASTRO, I.SEQ)sql",
                 filtro)) {
            transacao.executa(
                "UPDATE CAD_IT_PRODUTO_ESPECIF_TECNICA SET DESCRICAO = :DESCRICAO WHERE EMPRESA = "
                ":EMPRESA AND PRODUTO = :PRODUTO AND SEQ = :SEQ",
                {{"DESCRICAO", db::Value(troca(linha[3].asString()))},
                 {"EMPRESA", linha[0]},
                 {"PRODUTO", linha[1]},
                 {"SEQ", linha[2]}},
                QStringLiteral("Produto %1, especificação %2")
                    .arg(linha[1].asInteger())
                    .arg(linha[2].asInteger()));
        }
        avanca_barra_progresso(0, QStringLiteral("Atualizando A Observação do Site dos Produtos."));
        for (const auto& linha : transacao.seleciona(
                 R"sql(SELECT EMPRESA, CADASTRO, OBSERVACAO_SITE
    FROM CAD_PRODUTO
    WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :FORNECEDOR AND OBSERVACAO_SITE LIKE '%MDF%'
    ORDER BY CADASTRO)sql",
                 filtro)) {
            const int produto = linha[1].asInteger();
            transacao.protege(QStringLiteral("CAD_PRODUTO"),
                              chave_produto(linha[0].asInteger(), produto));
            transacao.executa(
                "UPDATE CAD_PRODUTO SET OBSERVACAO_SITE = :OBSERVACAO WHERE EMPRESA = :EMPRESA AND "
                "CADASTRO = :CADASTRO",
                {{"OBSERVACAO", db::Value(troca(linha[2].asString()))},
                 {"EMPRESA", linha[0]},
                 {"CADASTRO", linha[1]}},
                QStringLiteral("Produto %1").arg(produto));
        }
        transacao.confirma();
    }
    mostra_mensagem(kConcluida);
}

// ---- a line inserted after an anchor line --------------------------------------------------

// A product of the list, with its first anchor line.
struct ProdutoAncora {
    int produto;
    int seq;
    int fornecedor;
    QString referencia;
    QString estrutura;  // the description of the product's second-level structure node
};

struct Insercao {
    QString pergunta;
    QString ancora;  // LIKE pattern of the anchor line's title
    QString titulo;
    bool por_fornecedor = false;  // the list ordered by supplier first
    std::function<bool(const ProdutoAncora&)> inclui;
    std::function<QString(const ProdutoAncora&)> texto;
    int barra = 0;  // the fixed maximum of the bar; 0: no progress window
    QString final_;
};

std::vector<ProdutoAncora> produtos_ancora(TransacaoReparo& transacao, const Insercao& item) {
    // The second-level node: the first seven characters of the product's node, the deeper
    // levels of the code mask left blank.
    const std::string sql =
        std::string(R"sql(SELECT P.CADASTRO, I.SEQ, P.FORNECEDOR, P.REFERENCIA, E2.DESCRICAO
    FROM CAD_PRODUTO P
    JOIN CAD_IT_PRODUTO_ESPECIF_TECNICA I ON I.EMPRESA = P.EMPRESA AND I.PRODUTO = P.CADASTRO
    LEFT JOIN CAD_ESTRUTURA_PRODUTO E1 ON E1.EMPRESA = P.EMPRESA AND E1.CADASTRO = P.ESTRUTURA_PRODUTO
    LEFT JOIN CAD_ESTRUTURA_PRODUTO E2 ON E2.EMPRESA = P.EMPRESA
      AND SUBSTRING(E2.CADASTRO FROM 1 FOR 7) = SUBSTRING(E1.CADASTRO FROM 1 FOR 7)
      AND SUBSTRING(E2.CADASTRO FROM 8 FOR 22) = '.   .    .     .      '
      AND SUBSTRING(E1.CADASTRO FROM 4 FOR 4) <> '.   '
    WHERE P.EMPRESA = :EMPRESA AND P.INATIVO = '1' AND I.ESPECIFICACAO_TECNICA LIKE :ANCORA
    ORDER BY )sql") +
        (item.por_fornecedor ? "P.FORNECEDOR, " : "") + "P.CADASTRO, I.SEQ";
    std::vector<ProdutoAncora> lista;
    std::set<int> vistos;
    for (const auto& linha : transacao.seleciona(
             sql, {{"EMPRESA", db::Value(empresa_atual)}, {"ANCORA", db::Value(item.ancora)}})) {
        const ProdutoAncora p{linha[0].asInteger(), linha[1].asInteger(),
                              linha[2].isNull() ? 0 : linha[2].asInteger(),
                              linha[3].asString().trimmed(), linha[4].asString()};
        // A product with two anchor lines gets the new line once, after the first.
        if (item.inclui(p) && vistos.insert(p.produto).second) {
            lista.push_back(p);
        }
    }
    return lista;
}

// The lines after the anchor move, in their order, behind all the product's lines, and the new
// line takes the place after the anchor. A product that already has the new title is passed
// over, so a second run adds nothing.
void insere_depois_da_ancora(TransacaoReparo& transacao, const Insercao& item,
                             const ProdutoAncora& p) {
    const LinhasReparo linhas = transacao.seleciona(
        "SELECT SEQ, ESPECIFICACAO_TECNICA FROM CAD_IT_PRODUTO_ESPECIF_TECNICA WHERE EMPRESA = "
        ":EMPRESA AND PRODUTO = :PRODUTO ORDER BY SEQ",
        {{"EMPRESA", db::Value(empresa_atual)}, {"PRODUTO", db::Value(p.produto)}});
    int maior = 0;
    for (const auto& l : linhas) {
        if (l[1].asString().trimmed().compare(item.titulo, Qt::CaseInsensitive) == 0) {
            return;
        }
        maior = std::max(maior, l[0].asInteger());
    }
    const QString registro = QStringLiteral("Produto %1").arg(p.produto);
    for (const auto& l : linhas) {
        if (l[0].asInteger() <= p.seq) {
            continue;
        }
        transacao.executa(
            "UPDATE CAD_IT_PRODUTO_ESPECIF_TECNICA SET SEQ = :NOVA WHERE EMPRESA = :EMPRESA AND "
            "PRODUTO = :PRODUTO AND SEQ = :SEQ",
            {{"NOVA", db::Value(++maior)},
             {"EMPRESA", db::Value(empresa_atual)},
             {"PRODUTO", db::Value(p.produto)},
             {"SEQ", l[0]}},
            registro);
    }
    transacao.executa(
        "INSERT INTO CAD_IT_PRODUTO_ESPECIF_TECNICA (EMPRESA, PRODUTO, SEQ, ESPECIFICACAO_TECNICA, "
        "DESCRICAO) VALUES (:EMPRESA, :PRODUTO, :SEQ, :TITULO, :DESCRICAO)",
        {{"EMPRESA", db::Value(empresa_atual)},
         {"PRODUTO", db::Value(p.produto)},
         {"SEQ", db::Value(p.seq + 1)},
         {"TITULO", db::Value(item.titulo)},
         {"DESCRICAO", db::Value(item.texto(p))}},
        registro);
}

void insere_especificacao(const Insercao& item) {
    if (!confirma_reparo(item.pergunta)) {
        return;
    }
    {
        std::optional<BarraReparo> barra;
        if (item.barra > 0) {
            barra.emplace(item.barra, QStringLiteral("Inserindo a característica. Aguarde..."));
        }
        TransacaoReparo transacao;
        for (const ProdutoAncora& p : produtos_ancora(transacao, item)) {
            insere_depois_da_ancora(transacao, item, p);
            if (barra) {
                barra->passo();
            }
        }
        transacao.confirma();
    }
    mostra_mensagem(item.final_);
}

bool contem(const std::vector<int>& lista, int codigo) {
    return std::find(lista.begin(), lista.end(), codigo) != lista.end();
}

std::vector<int> eletrodomesticos() {
    return lista_codigo_instalacao_inteiros(CodigoInstalacao::FornecedoresEletrodomesticos);
}

const QString kCaracteristicaUso = QStringLiteral("Característica inserida com sucesso.");
const QString kCaracteristica = QStringLiteral("Caracteristica inserida com sucesso.");

void insere_como_chegara(Tfrmsuporte&) {
    const std::vector<int> grupo = eletrodomesticos();
    insere_especificacao(
        {QStringLiteral("Deseja inserir a especificação técnica?"), QStringLiteral("Necessita%"),
         QStringLiteral("Como o produto chegará em minha casa?"), false,
         [grupo](const ProdutoAncora& p) { return !contem(grupo, p.fornecedor); },
         [](const ProdutoAncora&) {
             return QStringLiteral(
                 "Desmontado, em caixas, acompanhado de todas as peças, ferragens e manuais para a "
                 "montagem.");
         },
         0, kCaracteristica});
}

void insere_uso_moveis(Tfrmsuporte&) {
    const std::vector<int> grupo = eletrodomesticos();
    insere_especificacao(
        {QStringLiteral("Deseja inserir a especificação técnica de indicação de uso?"),
         QStringLiteral("Como os móveis%"), QStringLiteral("Indicação de uso"), false,
         [grupo](const ProdutoAncora& p) { return !contem(grupo, p.fornecedor); },
         [](const ProdutoAncora& p) { return p.estrutura; }, 3932, kCaracteristicaUso});
}

void insere_uso_eletrodomesticos(Tfrmsuporte&) {
    const std::vector<int> grupo = eletrodomesticos();
    const std::vector<int> cozinha =
        lista_codigo_instalacao_inteiros(CodigoInstalacao::FornecedoresEletrodomesticosCozinha);
    const std::vector<int> bebe =
        lista_codigo_instalacao_inteiros(CodigoInstalacao::FornecedoresEletrodomesticosQuartoBebe);
    insere_especificacao(
        {QStringLiteral("Deseja inserir a especificação técnica de indicação de uso?"),
         QStringLiteral("Necessita Monta%"), QStringLiteral("Indicação de uso"), true,
         [grupo](const ProdutoAncora& p) { return contem(grupo, p.fornecedor); },
         [cozinha, bebe](const ProdutoAncora& p) {
             if (contem(cozinha, p.fornecedor)) {
                 return QStringLiteral("Cozinha");
             }
             return contem(bebe, p.fornecedor) ? QStringLiteral("Quarto de bebê")
                                               : QStringLiteral("Lavanderia");
         },
         263, kCaracteristicaUso});
}

void insere_tamanho_colchao(Tfrmsuporte&) {
    const int fornecedor = codigo_instalacao(CodigoInstalacao::FornecedorColchoes);
    const QStringList referencias = lista_codigo_instalacao(CodigoInstalacao::ReferenciasColchao);
    const QStringList pequenos =
        lista_codigo_instalacao(CodigoInstalacao::ReferenciasColchao150x70);
    insere_especificacao(
        {QStringLiteral("Deseja inserir a especificação técnica?"),
         QStringLiteral("Material da Estrutur%"), QStringLiteral("Tamanho do Colchão"), false,
         [fornecedor, referencias](const ProdutoAncora& p) {
             return p.fornecedor == fornecedor && referencias.contains(p.referencia);
         },
         [pequenos](const ProdutoAncora& p) {
             return pequenos.contains(p.referencia) ? QStringLiteral("150 x 70 cm")
                                                    : QStringLiteral("188 x 88 cm");
         },
         0, kCaracteristica});
}

// ---- warranty in months --------------------------------------------------------------------

// Nothing for a text in days without the number of days.
std::optional<QString> garantia_em_meses(const QString& texto) {
    // "ano" or "anos" not inside another word ("danos" in "90 dias (não cobre danos)" is no
    // year), though glued to its number ("1ano") it is one.
    static const QRegularExpression ano(QStringLiteral("(?<!\\p{L})anos?(?!\\p{L})"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    if (texto.contains(ano)) {
        return QStringLiteral("12 Meses");
    }
    if (texto.toUpper().contains(QStringLiteral("DIA"))) {
        const QString digitos = extrai_somente_numeros(texto);
        if (digitos.isEmpty()) {
            return std::nullopt;
        }
        // The plain decimal form: decimal comma, no trailing zeros (45 days: "1,5").
        const double meses = digitos.toDouble() / 30.0;
        return QString::number(meses, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) +
               QStringLiteral(" Meses");
    }
    if (texto == QLatin1String("90")) {
        return QStringLiteral("3 Meses");
    }
    return texto;
}

void converte_garantia(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral("Deseja converter a garantia de dias para meses?"))) {
        return;
    }
    QString recusa;
    {
        BarraReparo barra(0, QStringLiteral("Atualizando o registro."));
        TransacaoReparo transacao;
        for (const auto& linha : transacao.seleciona(
                 R"sql(SELECT P.CADASTRO, I.SEQ, I.DESCRICAO
    FROM CAD_PRODUTO P
    JOIN CAD_IT_PRODUTO_ESPECIF_TECNICA I ON I.EMPRESA = P.EMPRESA AND I.PRODUTO = P.CADASTRO
    WHERE P.EMPRESA = :EMPRESA AND I.ESPECIFICACAO_TECNICA LIKE '%Garanti%' AND I.DESCRICAO IS NOT NULL
    ORDER BY P.CADASTRO, I.SEQ)sql",
                 {{"EMPRESA", db::Value(empresa_atual)}})) {
            const QString antigo = linha[2].asString();
            const std::optional<QString> novo = garantia_em_meses(antigo);
            if (!novo) {
                // The transaction ends unconfirmed: nothing of the run is kept.
                recusa = QStringLiteral(
                             "Produto %1: a garantia \"%2\" não informa o número de "
                             "dias.\r\nNenhuma Alteração foi Gravada. Verifique...")
                             .arg(linha[0].asInteger())
                             .arg(antigo);
                break;
            }
            if (*novo == antigo) {
                continue;
            }
            transacao.executa(
                "UPDATE CAD_IT_PRODUTO_ESPECIF_TECNICA SET DESCRICAO = :DESCRICAO WHERE EMPRESA = "
                ":EMPRESA AND PRODUTO = :PRODUTO AND SEQ = :SEQ",
                {{"DESCRICAO", db::Value(*novo)},
                 {"EMPRESA", db::Value(empresa_atual)},
                 {"PRODUTO", linha[0]},
                 {"SEQ", linha[1]}},
                QStringLiteral("Produto %1").arg(linha[0].asInteger()));
        }
        if (recusa.isEmpty()) {
            transacao.confirma();
        }
    }
    mostra_mensagem(recusa.isEmpty() ? kConcluida : recusa);
}

}  // namespace reparos_especificacao

QString titulo_tamanho_colchao() {
    const QString titulo =
        QStringLiteral("Inserir especificação técnica no produto(Tamanho do Colchão) ");
    try {
        const int fornecedor = codigo_instalacao(CodigoInstalacao::FornecedorColchoes);
        const QString nome = nome_pessoa_registrada(fornecedor);
        return titulo + (nome.isEmpty() ? QStringLiteral("fornecedor %1").arg(fornecedor) : nome);
    } catch (const std::exception&) {
        // A code the INI spoils must not keep the window from opening: the repair tells it.
        return titulo + QStringLiteral("fornecedor");
    }
}

void registra_reparos_especificacao() {
    using namespace reparos_especificacao;
    registra_reparo(QStringLiteral("N121"), troca_mdf_mdp);
    registra_reparo(QStringLiteral("N1251"), insere_como_chegara);
    registra_reparo(QStringLiteral("N1261"), insere_uso_moveis);
    registra_reparo(QStringLiteral("N1271"), insere_uso_eletrodomesticos);
    registra_reparo(QStringLiteral("InserirespecificaotcnicanoprodutoTamanhodoColcho1"),
                    insere_tamanho_colchao);
    registra_reparo(QStringLiteral("Converteracaracteristicagarantiadediasparameses1"),
                    converte_garantia);
}

}  // namespace zx::admin::suporte
