#pragma once
// Text-mode documents from templates: plain lines whose runs of underscores are filled, in
// order, from `valores_impressao_texto`, plus a few control lines that become ESC/P codes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace zx {

inline constexpr int kMaximoValoresImpressaoDos = 20000;

// Positions 1 to 20000; position 0 is never read.
inline std::vector<QString> valores_impressao_texto(kMaximoValoresImpressaoDos + 1);
// The position the next template field takes its value from.
inline int primeira_pagina_impressao = 1;
inline int contador_repeticao_dos = 0;
inline int controle_impressao_dos = 0;

// How a text-mode output encodes and hands over its bytes.
enum class SaidaDos {
    // Accents dropped; a path is rewritten whole at every flush, a queue gets one job on close.
    // `destino`: a queue when it has no "/", else a path.
    Ascii,
    // The templates' own WIN1252 bytes. Nothing leaves before fecha(), which hands the whole
    // document over: written to a file (after what is there with `acrescenta`) or sent to the
    // queue as one job. Dropped unclosed (an error midway), nothing is sent.
    // `destino`: a file when destino_dos_e_arquivo() says so, else a queue.
    Win1252,
};

// A name with "/" or ending in ".txt" (any case) is a file; any other a printer queue.
bool destino_dos_e_arquivo(const QString& destino);

// The printer "file" of a text-mode job: bytes gathered and handed to the text-mode target
// of the report engine (a port, a device, a file, or a raw print queue) when it closes.
class ArquivoImpressaoDos {
public:
    explicit ArquivoImpressaoDos(QString destino, SaidaDos saida = SaidaDos::Ascii,
                                 bool acrescenta = false);
    ~ArquivoImpressaoDos();
    ArquivoImpressaoDos(const ArquivoImpressaoDos&) = delete;
    ArquivoImpressaoDos& operator=(const ArquivoImpressaoDos&) = delete;

    void escreve(const QByteArray& bytes);
    void escreveLinha(const QString& linha);
    // Sends what was written so far (the printer sees control codes at once).
    void descarrega();
    void fecha();
    const QByteArray& enviados() const { return enviados_; }

private:
    QString destino_;
    SaidaDos saida_;
    bool acrescenta_;
    QByteArray pendente_;
    QByteArray enviados_;
    bool aberto_ = true;
};

// Empties the values and the repetition counter.
void limpa_campos_impressao_dos();
// Puts the value at the next free position the caller counts itself; positions past the
// list's end show the system's message and abort the print.
void define_valor_impressao_dos(int posicao, const QString& valor);
// One template line: a control line, or the line with its fields filled. A value that its
// field's kind cannot read, or a field past the list's end, shows a message and aborts.
void imprime_linha_modelo_dos(ArquivoImpressaoDos& arquivo, const QString& linha);
// The line with its fields filled, without writing it (for the same line in other outputs).
QString preenche_linha_modelo_dos(const QString& linha);
// Blank lines up to the end of the half or the full page (`contador_linhas_impressao` lines
// printed so far; the two sizes are the company's QTDE_LINHAS_DOS_MEIA_FOLHA and
// QTDE_LINHAS_DOS_FOLHA_INTEIRA).
void completa_pagina_dos(ArquivoImpressaoDos& arquivo, int linhas_meia_folha,
                         int linhas_folha_inteira);
// The same for a page whose lines the caller counted itself (`contador_linhas_impressao`,
// the destination dialog's answer, is left alone).
void completa_pagina_dos(ArquivoImpressaoDos& arquivo, int linhas_meia_folha,
                         int linhas_folha_inteira, int linhas);

// The lines of a template file, line ends dropped; false when it cannot be read.
bool le_modelo_dos(const QString& caminho, QStringList& linhas);
// One page of a template whose values are already set from position 1: every line, the one
// after the first "<repete>" written `repeticoes` times, then blank lines up to the half or
// full page; what was sent goes to the printer at once.
void imprime_pagina_modelo_dos(ArquivoImpressaoDos& arquivo, const QStringList& modelo, int repeticoes,
                               int linhas_meia_folha, int linhas_folha_inteira);

}  // namespace zx
