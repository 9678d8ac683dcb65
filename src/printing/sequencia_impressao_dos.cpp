/*
 * Turns a template and a list of values into text-mode pages and hands them to the destination one
 * document at a time. A run goes from iniciaPagina() through valor() to imprimePagina(), repeated
 * per page, then terminaDocumento() per document and conclui() at the end. The value list, the
 * read position and the repeat counter are globals shared with the line printer, so two runs
 * cannot be interleaved. A document still open when the object dies is dropped instead of closed.
 */
#include "printing/sequencia_impressao_dos.h"

#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/impressao_dos.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/report/error.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace zx::printing {
namespace sequencia_dos {

// Answers 0 when there is no data module or the company has no such column.
int inteiro_empresa(const char* coluna) {
    if (dm) {
        if (auto* f = dm->qryempresa.findField(coluna)) {
            return f->asInteger();
        }
    }
    return 0;
}

void abre_visualizador(const QString& arquivo) {
    if (abridor_arquivo_desktop) {
        abridor_arquivo_desktop(arquivo);
    } else {
        // The path is made absolute because a file address built from a relative one would not
        // locate the file.
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath()));
    }
}

}  // namespace sequencia_dos

struct DocumentoDos::Estado {
    ModeloDos modelo;
    QString destino;
    bool arquivo = false;
    // The run already wrote to the file: the next document goes after it.
    bool gravou = false;
    std::unique_ptr<ArquivoImpressaoDos> documento;
    QPointer<Tfrmbarra_progresso> progresso;
    int linhas = 0;

    // Does nothing when the window is already gone, since the QPointer empties itself. The global
    // is cleared before the close only when it still names this window; another print's window
    // stays registered.
    void fechaProgresso() {
        if (!progresso) {
            return;
        }
        if (frmbarra_progresso == progresso) {
            frmbarra_progresso = nullptr;
        }
        progresso->close();
        progresso = nullptr;
    }
};

std::optional<ModeloDos> carrega_modelo_dos(const QString& arquivo) {
    ModeloDos modelo;
    modelo.caminho = diretorio_servidor + QStringLiteral("/docs/") + arquivo;
    // A file that exists but cannot be read gives the same message as a missing one.
    if (!QFileInfo(modelo.caminho).isFile() || !le_modelo_dos(modelo.caminho, modelo.linhas)) {
        mostra_mensagem(QStringLiteral("O sistema não conseguiu localizar o arquivo de impressão "
                                       "do documento") +
                        QStringLiteral("\rArquivo.: ") + modelo.caminho);
        return std::nullopt;
    }
    return modelo;
}

DocumentoDos::DocumentoDos(const ModeloDos& modelo, const QString& texto_progresso)
    : estado_(new Estado) {
    estado_->modelo = modelo;
    // The destination is copied, so a later change of porta_lpt1 does not split a run between two
    // outputs.
    estado_->destino = porta_lpt1;
    estado_->arquivo = destino_dos_e_arquivo(porta_lpt1);
    inicia_barra_progresso(0, texto_progresso);
    estado_->progresso = frmbarra_progresso;
}

DocumentoDos::~DocumentoDos() {
    // Left without conclui(): an error stopped the print; the unfinished document is dropped.
    estado_->documento.reset();
    estado_->fechaProgresso();
    delete estado_;
}

void DocumentoDos::iniciaPagina() {
    // Clearing the values here means that this call comes before the page's first valor(). The
    // open document is kept, so several pages gather in it.
    primeira_pagina_impressao = 1;
    controle_impressao_dos = 0;
    limpa_campos_impressao_dos();
    if (!estado_->documento) {
        estado_->documento = std::make_unique<ArquivoImpressaoDos>(
            estado_->destino, SaidaDos::Win1252, estado_->arquivo && estado_->gravou);
    }
}

void DocumentoDos::valor(int posicao, const QString& texto) {
    if (posicao < 1 || posicao > kMaximoValoresImpressaoDos) {
        // The list's own message follows and stops the print; nothing of it was sent.
        estado_->documento.reset();
        estado_->fechaProgresso();
    }
    define_valor_impressao_dos(posicao, texto);
}

void DocumentoDos::imprimePagina(const std::vector<int>& repeticoes) {
    // After terminaDocumento() no document is open, and iniciaPagina() clears the value list:
    // values set without calling it first would be lost here.
    if (!estado_->documento) {
        iniciaPagina();
    }
    ArquivoImpressaoDos& saida = *estado_->documento;
    primeira_pagina_impressao = 1;
    controle_impressao_dos = 0;
    int linhas = 0;
    for (const QString& linha : estado_->modelo.linhas) {
        // A counter above 0 left by the line before marks this one as repeated and picks its list.
        // With repeticoes {3}, a counter of 1 prints the line three times, while 2 is beyond the
        // lists and prints it once.
        const int lista = controle_impressao_dos;
        if (lista > 0) {
            controle_impressao_dos = 0;
            const auto n = static_cast<std::size_t>(lista);
            const int vezes = n <= repeticoes.size() ? repeticoes[n - 1] : 1;
            for (int k = 0; k < vezes; ++k) {
                ++linhas;
                imprime_linha_modelo_dos(saida, linha);
            }
            continue;
        }
        ++linhas;
        imprime_linha_modelo_dos(saida, linha);
    }
    // Ten template lines with one of them repeated three times count as 12, and as 9 when its list
    // has no rows.
    estado_->linhas = linhas;
    completa_pagina_dos(saida, sequencia_dos::inteiro_empresa("QTDE_LINHAS_DOS_MEIA_FOLHA"),
                        sequencia_dos::inteiro_empresa("QTDE_LINHAS_DOS_FOLHA_INTEIRA"), linhas);
}

void DocumentoDos::terminaDocumento() {
    if (!estado_->documento) {
        return;
    }
    // Moved out before closing, so even a failed close leaves no document behind for a later call
    // to end again.
    std::unique_ptr<ArquivoImpressaoDos> documento = std::move(estado_->documento);
    try {
        documento->fecha();
    } catch (const std::exception& e) {
        estado_->fechaProgresso();
        const QString motivo = dynamic_cast<const report::Error*>(&e)
                                   ? static_cast<const report::Error&>(e).message()
                                   : QString::fromUtf8(e.what());
        mostra_mensagem(estado_->destino.trimmed().isEmpty()
                            ? QStringLiteral("O documento não foi impresso: o destino da impressão "
                                             "DOS (LPT1) não está configurado. Verifique...")
                            : QStringLiteral("O documento não foi impresso em ") + estado_->destino +
                                  QStringLiteral(". Verifique...\r") + motivo,
                        true);
    }
    // Stays false for a printer. For a file it makes the next document open in continuation of
    // this one instead of starting the file over.
    estado_->gravou = estado_->gravou || estado_->arquivo;
}

void DocumentoDos::conclui() {
    terminaDocumento();
    // Without `gravou` a run that printed no page would open whatever file was left there earlier.
    if (estado_->arquivo && estado_->gravou &&
        estado_->destino.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
        sequencia_dos::abre_visualizador(estado_->destino);
    }
    // The shared closing routine acts on the global window, so it is used only while that window
    // is this run's own.
    if (estado_->progresso && frmbarra_progresso == estado_->progresso) {
        finaliza_barra_progresso();
        estado_->progresso = nullptr;
    } else {
        estado_->fechaProgresso();
    }
}

int DocumentoDos::linhasPagina() const {
    return estado_->linhas;
}

}  // namespace zx::printing
