#pragma once
// The data collector's count file and the stock it sets. Each line carries a barcode in
// columns 1 to 13, any separator in 14 and the counted quantity from 15 on (WIN1252 text,
// decimal comma); the first empty line ends the file. The stock update sets every listed
// product's stock to the sum of its lines and marks the record "Atualizado", all in one
// transaction.

#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace zx::db {
class Connection;
class Transaction;
}  // namespace zx::db

namespace zx::produtos {

// A file that cannot be read or a line that cannot be taken; the text names the line.
class ErroColetor : public std::runtime_error {
public:
    explicit ErroColetor(const QString& mensagem);
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// One line of a text file, with its 1-based number.
struct LinhaTexto {
    int numero = 0;
    QString texto;
};

// The lines of a WIN1252 text file (CR LF or LF) up to the first empty one; the first
// `saltadas` lines (a heading) are skipped whatever they hold. Nothing when the file cannot be
// opened, and `erro` says why.
std::optional<std::vector<LinhaTexto>> le_linhas_win1252(const QString& caminho, int saltadas,
                                                         QString& erro);

struct LinhaColetor {
    QString codigo_barra;  // the 13 characters as they stand
    double quantidade = 0;
    int linha = 0;         // 1-based line of the file
};

// The lines of the file up to the first empty one. Throws ErroColetor when the file cannot be
// opened or a quantity is not a number above 0, so nothing of a bad file is taken.
std::vector<LinhaColetor> le_arquivo_coletor(const QString& caminho);
// A quantity as the file and the grid write it: digits, optionally ",digits", whatever the
// locale; rounded to three decimals. False for anything else.
bool le_quantidade_coletor(const QString& texto, double& quantidade);

// The refusal of a fractional quantity for a product whose unit takes only whole ones.
QString mensagem_quantidade_fracionaria(const QString& descricao);

struct ItemColetor {
    int produto = 0;
    QString descricao;
    double quantidade = 0;
};

// The company's products the lines' barcodes match (a grade barcode counts for its product);
// unknown barcodes are skipped. A fractional quantity for a product whose unit takes only whole
// quantities throws ErroColetor naming the line.
std::vector<ItemColetor> localiza_itens_coletor(db::Connection& banco, int empresa,
                                                const std::vector<LinhaColetor>& linhas);

// Sets, inside `transacao`, the stock of every product of `itens` to the sum of its quantities
// (the others keep theirs). The caller commits or rolls back; a row the database refuses
// (locked by another workstation) passes its error on.
void aplica_estoque_coletor(db::Connection& banco, db::Transaction& transacao, int empresa,
                            const std::vector<ItemColetor>& itens);

}  // namespace zx::produtos
