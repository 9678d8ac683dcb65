/*
 * Builds the product feed as text and saves it to a file in the temporary folder. Saving first
 * reads the shop's addresses from the settings, then has the whole feed built in memory, and only
 * then touches the disk. The builder runs two prepared statements per product, one for its data
 * and one for its pictures. Database texts are escaped before they are wrapped in elements, which
 * leaves the result pure ASCII there.
 */
#include "reports/sales/margem_contribuicao_feed.h"

#include "app/udm.h"
#include "common/arquivo_ini.h"
#include "common/configuracao_inicial.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace zx::relatorios_vendas {
namespace margem_contribuicao_feed {

// The bar code is a subselect limited to the first by SEQ, so a product with several codes still
// gives one row. The outer joins keep a product that lacks a subgroup, group or supplier.
const char* const kProduto = R"sql(SELECT PR.CADASTRO, PR.DESCRICAO, PR.PRECO_VENDA,
       (SELECT FIRST 1 B.CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA B
         WHERE B.EMPRESA = PR.EMPRESA AND B.PRODUTO = PR.CADASTRO ORDER BY B.SEQ) CODIGO_BARRA,
       SP.DESCRICAO DESCRICAO_SUBGRUPO, GP.DESCRICAO DESCRICAO_GRUPO, F.FANTASIA NOME_FORNECEDOR
  FROM CAD_PRODUTO PR
  LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
  LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = SP.EMPRESA AND GP.CADASTRO = SP.GRUPO_PRODUTO)
  LEFT OUTER JOIN CAD_PESSOA F ON (F.CADASTRO = PR.FORNECEDOR)
 WHERE PR.EMPRESA = :EMPRESA AND PR.CADASTRO = :PRODUTO)sql";
const char* const kFotos = R"sql(SELECT CADASTRO, SEQ FROM CAD_IT_PRODUTO_FOTO
 WHERE EMPRESA = :EMPRESA AND CADASTRO = :PRODUTO ORDER BY SEQ)sql";

// Callers append paths that begin with a slash, so one left here would be doubled. The loop
// removes several: "base//" becomes "base".
QString sem_barra_final(QString endereco) {
    endereco = endereco.trimmed();
    while (endereco.endsWith(u'/')) {
        endereco.chop(1);
    }
    return endereco;
}

// The content goes in as it is, so free text has to pass through texto_feed() first.
QString elemento(const char* nome, const QString& conteudo) {
    const QString n = QLatin1String(nome);
    return u'<' + n + u'>' + conteudo + QStringLiteral("</") + n + u'>';
}

// The temporary folder: the workstation's, or Temp under the program's folder.
QString pasta_temporaria() {
    const QString pasta = diretorio_temp.trimmed();
    return QDir(pasta.isEmpty() ? QDir(diretorio_programa).filePath(QStringLiteral("Temp")) : pasta)
        .absolutePath();
}

}  // namespace margem_contribuicao_feed

EnderecosLoja enderecos_loja() {
    using margem_contribuicao_feed::sem_barra_final;
    const ArquivoIni ini(caminho_arquivo_ini());
    const QString secao = QStringLiteral("Loja_Virtual");
    return {sem_barra_final(ini.le(secao, QStringLiteral("Endereco_Produtos"))),
            sem_barra_final(ini.le(secao, QStringLiteral("Endereco_Imagens")))};
}

// Works in a single pass over the source, so the ampersand of an inserted entity is not escaped
// again. A letter such as é becomes a numeric reference with its code, 233.
QString texto_feed(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'&') {
            r += QStringLiteral("&amp;");
        } else if (u == u'<') {
            r += QStringLiteral("&lt;");
        } else if (u == u'>') {
            r += QStringLiteral("&gt;");
        } else if (u == u'"') {
            r += QStringLiteral("&quot;");
        } else if (u == u'\'') {
            // Tabs and line breaks are dropped too, without a space in their place. A character
            // outside the basic plane is stored as two surrogates; both are skipped, so it
            // vanishes whole.
            r += QStringLiteral("&apos;");
        } else if (u < 0x20 || u == 0x7f || (u >= 0xd800 && u <= 0xdfff) || u >= 0xfffe) {
            continue;  // no XML character, or half of one
        } else if (u > 0x7e) {
            r += QStringLiteral("&#%1;").arg(static_cast<int>(u));
        } else {
            r += c;
        }
    }
    return r;
}

QByteArray monta_feed_produtos(db::Connection& banco, int empresa, const std::vector<int>& produtos,
                               const EnderecosLoja& loja) {
    using namespace margem_contribuicao_feed;
    QStringList linhas{QStringLiteral("<nome_loja>")};
    db::Statement produto(banco, kProduto);
    db::Statement fotos(banco, kFotos);
    for (const int codigo : produtos) {
        produto.param("EMPRESA") = empresa;
        produto.param("PRODUTO") = codigo;
        produto.execute();
        // A code with no row still gets its entry, with empty texts and a price of zero.
        const bool achou = produto.next();
        const auto campo = [&](const char* nome) {
            return achou ? produto.fieldByName(nome).asString().trimmed() : QString();
        };
        // Accents go before escaping; afterwards an accented letter would already be a numeric
        // reference, with nothing left to strip.
        const auto limpo = [&](const char* nome) {
            return texto_feed(remove_acentos(campo(nome)));
        };
        const QString id = QString::number(codigo);
        const QString preco = ui::formataNumero(
            achou ? produto.fieldByName("PRECO_VENDA").asDouble() : 0.0, QStringLiteral("0.00"));
        linhas << QStringLiteral("<produto>") << elemento("id_produto", id)
               << elemento("codigo_barras", texto_feed(campo("CODIGO_BARRA")))
               << elemento("nome", limpo("DESCRICAO")) << QStringLiteral("<variacao></variacao>")
               << elemento("departamento", limpo("DESCRICAO_SUBGRUPO"))
               << elemento("categoria", limpo("DESCRICAO_GRUPO"))
               << elemento("marca", limpo("NOME_FORNECEDOR"))
               << elemento("link_produto",
                           texto_feed(loja.produtos + QStringLiteral("/produtos/") + id));
        // The field readers above use the current row, so every product field has to be read
        // before this close. The statement is then executed again for the next code.
        produto.close();

        fotos.param("EMPRESA") = empresa;
        fotos.param("PRODUTO") = codigo;
        fotos.execute();
        int n = 0;
        while (fotos.next()) {
            // The picture number is the row's position in SEQ order, not SEQ itself: rows with SEQ
            // 2 and 5 give 01 and 02.
            ++n;
            linhas << elemento(
                "link_imagem_produto",
                texto_feed(loja.imagens + QStringLiteral("/csv/arquivos/Produtos/Produto_") + id +
                           u'/' + QString::number(n).rightJustified(2, u'0') +
                           QStringLiteral(".jpg")));
        }
        // A product without pictures still carries the element, empty.
        if (n == 0) {
            linhas << QStringLiteral("<link_imagem_produto></link_imagem_produto>");
        }
        linhas << QStringLiteral("<disponibilidade>1</disponibilidade>")
               << elemento("preco_por", preco) << elemento("preco_avista", preco)
               << QStringLiteral("</produto>");
    }
    linhas << QStringLiteral("</nome_loja>");
    // The join puts line ends only between lines, so the last one is added here.
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

QString grava_feed_produtos(const std::vector<int>& produtos) {
    const QByteArray feed =
        monta_feed_produtos(dm->Firebird, empresa_atual, produtos, enderecos_loja());
    const QString pasta = margem_contribuicao_feed::pasta_temporaria();
    // mkpath creates missing parent folders as well and succeeds when the folder already exists.
    if (!QDir().mkpath(pasta)) {
        mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Criar a Pasta ") + pasta +
                        QStringLiteral(". Verifique..."));
        return {};
    }
    // In Qt's format MM is the month and mm the minutes. The name is exact to the second, so
    // another call within that second opens the same file and Truncate replaces its content.
    const QString nome = QDir(pasta).filePath(
        QStringLiteral("Arquivo_xml_produtos_") +
        relogio().toString(QStringLiteral("dd_MM_yyyy-hh_mm_ss")) + QStringLiteral(".xml"));
    QFile arquivo(nome);
    // The tests run in order and stop at the first failure. The flush is among them because QFile
    // buffers writes, and a disk error may only show when the buffer is emptied.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        arquivo.write(feed) != feed.size() || !arquivo.flush()) {
        mostra_mensagem(QStringLiteral("Não foi Possível Gravar o Arquivo ") + nome +
                        QStringLiteral(". Verifique..."));
        return {};
    }
    return nome;
}

}  // namespace zx::relatorios_vendas
