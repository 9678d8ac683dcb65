#pragma once
// The web shop's product feed: one <produto> per product, in the order given, between
// <nome_loja> and </nome_loja>, one element a line. The shop's addresses are the workstation's
// settings, section [Loja_Virtual] of the INI file: Endereco_Produtos, the base of the product
// pages ("<base>/produtos/<code>"), and Endereco_Imagens, the base of the pictures
// ("<base>/csv/arquivos/Produtos/Produto_<code>/<nn>.jpg").

#include <QByteArray>
#include <QString>

#include <vector>

namespace zx::db {
class Connection;
}

namespace zx::relatorios_vendas {

struct EnderecosLoja {
    QString produtos;
    QString imagens;
};

// The addresses as the settings hold them, without a closing "/".
EnderecosLoja enderecos_loja();

// A text as element content: markup characters escaped, anything beyond ASCII as a character
// reference, control characters dropped, so the file reads alike in any code page.
QString texto_feed(const QString& texto);

// The feed of the company's products `produtos`, lines ended by CR LF, no XML declaration.
QByteArray monta_feed_produtos(db::Connection& banco, int empresa, const std::vector<int>& produtos,
                               const EnderecosLoja& loja);

// Writes the feed of the company in use into the temporary folder, named by the clock as
// "Arquivo_xml_produtos_dd_mm_yyyy-hh_nn_ss.xml"; answers the full name, or empty when it could
// not be written (the reason was shown).
QString grava_feed_produtos(const std::vector<int>& produtos);

}  // namespace zx::relatorios_vendas
