#pragma once
// The move of the stored NF-e files into month folders ("4.1" and "4.2" of the support window),
// and the one file move it makes: a file leaves its old place only once a whole copy of it
// stands at the new one.

#include <QString>
#include <QStringList>

#include <vector>

namespace zx::admin::suporte {

enum class MovimentoArquivo {
    Ausente,  // nothing at the old place
    Movido,
    Falhou,   // the old file stays where it was (or, copied whole, could not be deleted)
};

// Copies under a temporary name beside the destination, compares it with the source, renames
// it over whatever stands there, then deletes the source.
MovimentoArquivo move_arquivo_mes(const QString& origem, const QString& destino);

// The closing message, counting the files that could not be moved.
QString mensagem_arquivos_movidos(int falhas);

// One document of a sales invoice: its old place, its new place and the folders (one level
// each, in order) made for it.
struct ArquivoVenda {
    QString origem;
    QString destino;
    QStringList pastas;
};
// The documents of an invoice of that status and file name, in the order they are moved.
std::vector<ArquivoVenda> arquivos_nota_venda(const QString& status, const QString& nome,
                                              bool separar_por_mes);

}  // namespace zx::admin::suporte
