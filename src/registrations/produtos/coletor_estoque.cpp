/*
 * Turns the data collector's text file into the new stock of products, in steps the caller runs in
 * order. le_arquivo_coletor() cuts the lines from le_linhas_win1252() into barcode and quantity,
 * localiza_itens_coletor() turns barcodes into products, and aplica_estoque_coletor() adds up the
 * quantities of each product and writes the sums. The first two steps change nothing in the
 * database, so a refused file leaves the stock as it was. The last one also refills the shared
 * list registros_hash, which ties the stock update to the products' digests.
 */
#include "registrations/produtos/coletor_estoque.h"

#include "common/hash_registros.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"

#include <QFile>
#include <QHash>

#include <cmath>

namespace zx::produtos {

// The text is held as UTF-8, which mensagem() decodes again, so the accents survive the trip
// through what().
ErroColetor::ErroColetor(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}

// An empty text passes as 0, so callers must test for a quantity above 0 themselves. A sign, a
// blank, a point or a second comma gives false and leaves `quantidade` untouched.
bool le_quantidade_coletor(const QString& texto, double& quantidade) {
    // Read by hand: the system's locale must not decide what the comma means.
    double inteiro = 0;
    double fracao = 0;
    double escala = 1;
    bool virgula = false;
    for (const QChar c : texto) {
        if (c == QLatin1Char(',') && !virgula) {
            virgula = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            const int d = c.unicode() - '0';
            if (virgula) {
                // For "12,345" the digits after the comma add 0.3, 0.04 and 0.005 to the 12
                // gathered before it.
                escala /= 10;
                fracao += d * escala;
            } else {
                inteiro = inteiro * 10 + d;
            }
        } else {
            return false;
        }
    }
    // Rounding removes the binary error left by adding tenths and hundredths, so later tests for
    // whole numbers hold. It also turns "0,0004" into 0.
    quantidade = std::round((inteiro + fracao) * 1000.0) / 1000.0;
    return true;
}

namespace {

// The text is put in last, so a "%1" inside it is not taken for a placeholder.
QString naLinha(int linha, const QString& texto) {
    return QStringLiteral("Linha %1 do arquivo do coletor: %2").arg(linha).arg(texto);
}

}  // namespace

// Skipped lines still count, so `numero` matches what a text editor shows. With "A", CR LF, CR LF,
// "B" the second line is empty once its CR is cut, and "B" is never read.
std::optional<std::vector<LinhaTexto>> le_linhas_win1252(const QString& caminho, int saltadas,
                                                         QString& erro) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        erro = arquivo.errorString();
        return std::nullopt;
    }
    const QByteArray dados = arquivo.readAll();
    std::vector<LinhaTexto> linhas;
    qsizetype inicio = 0;
    int numero = 0;
    while (inicio < dados.size()) {
        qsizetype fim = dados.indexOf('\n', inicio);
        // The last line may lack its line feed; it then runs to the end of the data.
        if (fim < 0) {
            fim = dados.size();
        }
        qsizetype corte = fim;
        if (corte > inicio && dados.at(corte - 1) == '\r') {
            --corte;
        }
        ++numero;
        const qsizetype comeco = inicio;
        inicio = fim + 1;
        if (numero <= saltadas) {
            continue;
        }
        // Tested after the skipping, so an empty line within the heading does not end the reading.
        // A line of blanks is not empty.
        if (corte == comeco) {
            break;  // the first empty line ends the file
        }
        linhas.push_back({numero, db::fromWin1252(std::string_view(dados.constData() + comeco,
                                                                   std::size_t(corte - comeco)))});
    }
    return linhas;
}

// Stops at the first bad line and returns nothing of the file. WIN1252 has one byte per character,
// so positions in the decoded text are the file's columns.
std::vector<LinhaColetor> le_arquivo_coletor(const QString& caminho) {
    QString erro;
    const auto texto = le_linhas_win1252(caminho, 0, erro);
    if (!texto) {
        throw ErroColetor(QStringLiteral("Não foi possível abrir o arquivo do coletor de dados \"%1\": %2")
                              .arg(caminho, erro));
    }
    std::vector<LinhaColetor> linhas;
    for (const LinhaTexto& t : *texto) {
        LinhaColetor l;
        l.linha = t.numero;
        l.codigo_barra = t.texto.left(13);
        // Index 13, the separator, is passed over unread: "7891234567890;12,5" gives the barcode
        // 7891234567890 and 12.5. A line with fewer than 15 characters leaves an empty quantity,
        // refused below as 0.
        const QString quantidade = t.texto.mid(14);
        if (!le_quantidade_coletor(quantidade, l.quantidade)) {
            throw ErroColetor(naLinha(t.numero, QStringLiteral("a quantidade \"%1\" não é um número. Verifique...").arg(quantidade)));
        }
        if (l.quantidade <= 0) {
            throw ErroColetor(naLinha(t.numero, QStringLiteral("Quantidade do produto não informada ou inválida. Verifique...")));
        }
        linhas.push_back(std::move(l));
    }
    return linhas;
}

QString mensagem_quantidade_fracionaria(const QString& descricao) {
    return QStringLiteral("A Unidade de Venda do Produto ") + descricao +
           QStringLiteral("\nNão permite Efetuar uma Movimentação com Quantidade Fracionária. Verifique...");
}

// The items keep the order of the lines and may repeat a product; aplica_estoque_coletor() does
// the adding up.
std::vector<ItemColetor> localiza_itens_coletor(db::Connection& banco, int empresa,
                                                const std::vector<LinhaColetor>& linhas) {
    struct Achado {
        int produto = 0;  // 0: no product of the company has this barcode
        QString descricao;
        bool fracionaria = false;
    };
    // Reads inside the connection's running transaction when there is one. The outer join still
    // finds a product without a unit row.
    db::Statement st(banco,
                     "SELECT FIRST 1 B.PRODUTO, P.DESCRICAO, U.PERMITE_QUANTIDADE_FRACIONARIA "
                     "FROM CAD_IT_PRODUTO_CODIGO_BARRA B "
                     "JOIN CAD_PRODUTO P ON (P.EMPRESA = B.EMPRESA AND P.CADASTRO = B.PRODUTO) "
                     "LEFT OUTER JOIN CAD_UNIDADE_MEDIDA_PRODUTO U ON (U.EMPRESA = P.EMPRESA AND U.CADASTRO = P.UNIDADE) "
                     "WHERE B.EMPRESA = :EMPRESA AND B.CODIGO_BARRA = :CODIGO_BARRA",
                     banco.inTransaction() ? &banco.defaultTransaction() : nullptr);
    // Each distinct barcode is queried once. Unknown ones are kept too, with product 0, so their
    // repeats cost no query either.
    QHash<QString, Achado> vistos;
    std::vector<ItemColetor> itens;
    itens.reserve(linhas.size());
    for (const LinhaColetor& l : linhas) {
        auto it = vistos.find(l.codigo_barra);
        if (it == vistos.end()) {
            Achado a;
            st.param("EMPRESA") = empresa;
            st.param("CODIGO_BARRA") = l.codigo_barra;
            st.execute();
            if (st.next()) {
                a.produto = st.field(0).asInteger();
                a.descricao = st.field(1).asString();
                a.fracionaria = st.field(2).asString() == QLatin1String("2");
            }
            st.close();
            it = vistos.insert(l.codigo_barra, a);
        }
        if (it->produto == 0) {
            continue;
        }
        // 2.5 differs from its floor 2 and is refused for a unit of whole quantities, while 3.0
        // passes. One such line refuses the whole list.
        if (!it->fracionaria && l.quantidade != std::floor(l.quantidade)) {
            throw ErroColetor(naLinha(l.linha, mensagem_quantidade_fracionaria(it->descricao)));
        }
        itens.push_back({it->produto, it->descricao, l.quantidade});
    }
    return itens;
}

void aplica_estoque_coletor(db::Connection& banco, db::Transaction& transacao, int empresa,
                            const std::vector<ItemColetor>& itens) {
    // Each product once, with the sum of its lines: the stock it ends with, whatever it was.
    std::vector<std::pair<int, double>> somas;
    QHash<int, std::size_t> posicao;
    for (const ItemColetor& it : itens) {
        const auto p = posicao.constFind(it.produto);
        if (p == posicao.cend()) {
            posicao.insert(it.produto, somas.size());
            somas.emplace_back(it.produto, it.quantidade);
        } else {
            somas[*p].second += it.quantidade;
        }
    }
    // Each product's digest made again with its stock, in the same transaction (one already
    // broken stays so): a counted product does not read as a tampered row.
    registros_hash.clear();
    for (const auto& [produto, soma] : somas) {
        registros_hash.push_back(registro_hash(QStringLiteral("CAD_PRODUTO"), {{QStringLiteral("EMPRESA"), QString::number(empresa)},
                                                                              {QStringLiteral("CADASTRO"), QString::number(produto)}}));
    }
    // Must run before the UPDATE, while the rows still hold the stock their digests were made
    // with; grava_hash_registros() follows once the new stock is in.
    verifica_hash_registros(banco);
    db::Statement up(banco,
                     "UPDATE CAD_PRODUTO SET ESTOQUE = :ESTOQUE WHERE EMPRESA = :EMPRESA AND CADASTRO = :PRODUTO",
                     &transacao);
    for (const auto& [produto, soma] : somas) {
        // The sum is rounded again because adding doubles brings the error back: 0.1 + 0.2 is not
        // exactly 0.3. The value replaces the old stock and is not added to it; a product no
        // longer registered matches no row.
        up.param("ESTOQUE") = std::round(soma * 1000.0) / 1000.0;
        up.param("EMPRESA") = empresa;
        up.param("PRODUTO") = produto;
        up.execute();
    }
    up.close();
    grava_hash_registros(banco);
    registros_hash.clear();
}

}  // namespace zx::produtos
