#pragma once
// The print sequence every text-mode document follows: the template from the server's docs
// folder, the progress window, the pages filled from the value list and completed to the
// form's length, and the output handed to `porta_lpt1` only when a document is complete.
//
//   auto modelo = carrega_modelo_dos("recibo_cliente_com_titulo.txt");  // message when missing
//   if (!modelo) return;
//   DocumentoDos doc(*modelo, QStringLiteral("Imprimindo o Recibo. Aguarde..."));
//   doc.iniciaPagina();
//   doc.valor(1, nome); ...
//   doc.imprimePagina({titulos});  // the line after the first "<repete>" once per title
//   doc.conclui();                 // sends; a ".TXT" destination opens in the text viewer
//
// Templates are read, and the output written, as Windows-1252 bytes with CR LF line ends.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zx::printing {

struct ModeloDos {
    QString caminho;
    QStringList linhas;
};

// diretorio_servidor + "/docs/" + arquivo, read whole. Missing: "O sistema não conseguiu
// localizar o arquivo de impressão do documento" + CR + "Arquivo.: " + path, and nothing.
std::optional<ModeloDos> carrega_modelo_dos(const QString& arquivo);

// One print run of one or more documents (a period letter run prints one per customer).
// The progress window shows from construction to conclui() or destruction; an error while
// printing closes it, shows the error and sends nothing of the unfinished document.
class DocumentoDos {
public:
    DocumentoDos(const ModeloDos& modelo, const QString& texto_progresso);
    ~DocumentoDos();
    DocumentoDos(const DocumentoDos&) = delete;
    DocumentoDos& operator=(const DocumentoDos&) = delete;

    // A new page: read position 1, the value list and the repeat counter cleared.
    void iniciaPagina();
    // Value at position 1 to 20000 (beyond: the system's message, nothing sent).
    void valor(int posicao, const QString& texto);
    // Prints the page: every template line in order, the line after the n-th "<repete>" line
    // once per row of repeticoes[n-1] (not at all for 0 rows; a "<repete>" beyond the lists
    // given leaves its line printed once), then blank lines up to the half or the full sheet
    // of the company. The page's own line count is what the completion reads.
    void imprimePagina(const std::vector<int>& repeticoes = {});
    // Ends one document: a printer or queue gets it as one job now; a file keeps gathering.
    void terminaDocumento();
    // Ends the run: what is pending goes out, a destination ending in ".txt" (any case) is
    // opened once in the desktop's text viewer, and the progress window closes.
    void conclui();

    // Lines of the last page printed (control and "<repete>" lines counted).
    int linhasPagina() const;

private:
    struct Estado;
    Estado* estado_;
};

}  // namespace zx::printing
