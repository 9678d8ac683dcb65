// The stored NF-e files of the company moved from the old flat folders (one per status, one per
// supplier) into the month folders the invoice engine and the purchase window read.

#include "admin/suporte/arquivos_nfe_mes.h"

#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "common/arquivos_processos.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/nfe/nfe_componente.h"
#include "platform/db/value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace zx::admin::suporte {

namespace {

// Whole content compared: a copy cut short or altered on its way must never replace the old.
bool mesmo_conteudo(const QString& a, const QString& b) {
    QFile fa(a);
    QFile fb(b);
    // A file that cannot be opened counts as different, so the caller gives up the move and keeps
    // the old file. Equal sizes also keep the 64 KiB blocks below in step.
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) {
        return false;
    }
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16)) {
            return false;
        }
    }
    return fb.atEnd();
}

// A level of the new layout; the levels above it must exist already.
void cria_pasta(const QString& pasta) {
    // mkdir makes one level only. Its result is not looked at: a folder that could not be made
    // shows up later as a failed copy into it.
    if (!QFileInfo(pasta).isDir()) {
        QDir().mkdir(pasta);
    }
}

}  // namespace

// Copies, compares, renames and only then deletes the old file, so a failure at any step leaves
// the old file where it was. Ausente means there was nothing to move, which callers do not count
// as a failure.
MovimentoArquivo move_arquivo_mes(const QString& origem, const QString& destino) {
    if (!QFileInfo(origem).isFile()) {
        return MovimentoArquivo::Ausente;
    }
    // Without this test the last step would delete the file just renamed onto its own name, the
    // only copy there is.
    if (QFileInfo(origem).absoluteFilePath() == QFileInfo(destino).absoluteFilePath()) {
        return MovimentoArquivo::Movido;
    }
    // The copy goes under a name of its own: whatever already stands at the new place stays
    // until a complete copy replaces it in one rename.
    const QString temporario = destino + QStringLiteral(".movendo");
    // QFile::copy refuses to overwrite, so a leftover from an interrupted run would make every
    // later try fail.
    QFile::remove(temporario);
    if (!QFile::copy(origem, temporario) || !mesmo_conteudo(origem, temporario)) {
        QFile::remove(temporario);
        return MovimentoArquivo::Falhou;
    }
    std::error_code erro;
    // std::filesystem::rename replaces a file already at destino, where QFile::rename would
    // refuse. The temporary name sits in the same folder, and the error_code form reports trouble
    // without throwing.
    std::filesystem::rename(QFile::encodeName(temporario).toStdString(),
                            QFile::encodeName(destino).toStdString(), erro);
    if (erro) {
        QFile::remove(temporario);
        return MovimentoArquivo::Falhou;
    }
    // Both copies are whole now: one the old place cannot let go of is still counted.
    return QFile::remove(origem) ? MovimentoArquivo::Movido : MovimentoArquivo::Falhou;
}

QString mensagem_arquivos_movidos(int falhas) {
    QString texto = QStringLiteral("Arquivos das Notas Fiscais atualizados com Sucesso...");
    // With 0 the text ends here; with 3 a blank line and "3 arquivos não puderam ser movidos."
    // follow.
    if (falhas > 0) {
        texto += QStringLiteral("\n\n") + QString::number(falhas) +
                 QStringLiteral(" arquivos não puderam ser movidos.");
    }
    return texto;
}

// Lists the old place, the new place and the folders needed for each file a note may have; whether
// the files exist is left to the caller. The status picks the old folder, while the note itself
// goes to NFe/ whatever the status.
std::vector<ArquivoVenda> arquivos_nota_venda(const QString& status, const QString& nome,
                                              bool separar_por_mes) {
    const QString s = fiscal::pasta_documentos_nfe() + QLatin1Char('/');
    // Characters 2 to 5 of the name are year and month: a name starting 352401 gives "2401" and so
    // the folder 202401/. Without month separation the new folders sit directly under the
    // documents folder.
    const QString base = separar_por_mes ? s + QStringLiteral("20") + nome.mid(2, 4) + QLatin1Char('/') : s;
    const QString chave = nome.left(44);
    const QString e1 = QStringLiteral("110110") + chave + QStringLiteral("01-procEventoNFe.xml");
    const QString e2 = QStringLiteral("110111") + chave + QStringLiteral("01-procEventoNFe.xml");
    // A 41-character name for the number-voiding files: the first 4 characters, the 28 from
    // position 6 (the month digits drop out), a 0 in place of character 34, then the 8 after it.
    const QString v = nome.mid(0, 4) + nome.mid(6, 28) + QLatin1Char('0') + nome.mid(35, 8);
    std::vector<ArquivoVenda> r;
    const auto nota = [&](const QString& pasta) {
        r.push_back({s + pasta + nome, base + QStringLiteral("NFe/") + nome, {base + QStringLiteral("NFe")}});
    };
    if (status == QLatin1String("NFE Autorizada")) {
        nota(QStringLiteral("Autorizada/"));
        // Folders are listed parent first, because cria_pasta makes a single level at a time.
        r.push_back({s + QStringLiteral("CCe/") + e1, base + QStringLiteral("Evento/CCe/") + e1,
                     {base + QStringLiteral("Evento"), base + QStringLiteral("Evento/CCe")}});
    } else if (status == QLatin1String("NFE Cancelada")) {
        nota(QStringLiteral("Cancelada/"));
        const QStringList pastas = {base + QStringLiteral("Evento"), base + QStringLiteral("Evento/Cancelamento")};
        // Both event names are looked for in the old Evento/ folder, and both end up under
        // Cancelamento.
        for (const QString& e : {e1, e2}) {
            r.push_back({s + QStringLiteral("Evento/") + e, base + QStringLiteral("Evento/Cancelamento/") + e, pastas});
        }
    } else if (status == QLatin1String("NFE Inutilizada")) {
        nota(QStringLiteral("Inutilizada/"));
        for (const char* sufixo : {"-inu.xml", "-ped-inu.xml", "-procInutNFe.xml"}) {
            const QString arquivo = v + QLatin1String(sufixo);
            r.push_back({s + QStringLiteral("Evento/Inutilizar/") + arquivo, base + QStringLiteral("Inu/") + arquivo,
                         {base + QStringLiteral("Inu")}});
        }
    } else {
        // Any other status, blank included, means the old file lay directly in the documents
        // folder.
        nota(QString());
    }
    return r;
}

namespace arquivos_nfe_mes {

// A name read from the table names one file of the folder it is looked for in, never another.
bool nome_simples(const QString& nome) {
    // The two dot names hold no slash, so they need tests of their own.
    return !nome.isEmpty() && !nome.contains(QLatin1Char('/')) && nome != QLatin1String(".") &&
           nome != QLatin1String("..");
}

// Can be run again: files already moved are missing from the old place and are passed over, so
// only the failed ones are tried once more.
void separa_nfe_venda(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral("Deseja separar os Arquivos das Notas Fiscais de Venda?"))) {
        return;
    }
    // Rows are read by position below: n[1] is the status and n[2] the file name, so the column
    // order matters.
    const LinhasReparo notas = le_linhas_reparo(nullptr, R"sql(SELECT NUMERO, STATUS, IDENTIFICACAO_ARQUIVO_XML_NFE
  FROM MOV_NOTA_FISCAL_VENDA
 WHERE EMPRESA = :EMPRESA AND IDENTIFICACAO_ARQUIVO_XML_NFE IS NOT NULL
 ORDER BY NUMERO)sql",
                                                {{"EMPRESA", db::Value(empresa_atual)}});
    const bool separar = fiscal::componentes_fiscais().ZxNFe1.Configuracoes().Arquivos().SepararPorMes();
    const QString s = fiscal::pasta_documentos_nfe() + QLatin1Char('/');
    int falhas = 0;
    {
        // The bar lives in this inner block so that it is gone before the closing message appears.
        BarraReparo passos(static_cast<int>(notas.size()),
                           QStringLiteral("Organizando os Arquivos. Aguarde..."));
        for (const std::vector<db::Value>& n : notas) {
            // Stepped before any continue, so skipped notes still advance the bar to its total.
            passos.passo();
            const QString nome = n[2].asString().trimmed();
            if (!nome_simples(nome)) {
                continue;
            }
            // The lists in ArquivoVenda::pastas start below these two levels, so both must be made
            // first.
            cria_pasta(s);
            if (separar) {
                cria_pasta(s + QStringLiteral("20") + nome.mid(2, 4));
            }
            for (const ArquivoVenda& a : arquivos_nota_venda(n[1].asString().trimmed(), nome, separar)) {
                // Tested before the folders are made, so a note without events leaves no empty
                // event folders behind.
                if (!QFileInfo(a.origem).isFile()) {
                    continue;
                }
                for (const QString& p : a.pastas) {
                    cria_pasta(p);
                }
                if (move_arquivo_mes(a.origem, a.destino) == MovimentoArquivo::Falhou) {
                    // Counts files, not notes: one cancelled note can add up to three.
                    ++falhas;
                }
            }
        }
    }
    mostra_mensagem(mensagem_arquivos_movidos(falhas));
}

// Works backwards from the sales routine: the new path comes from the function the purchase window
// uses, and the old folders are derived from it.
void separa_nfe_compra(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral("Deseja separar os Arquivos das Notas Fiscais de Compra?"))) {
        return;
    }
    // The outer join keeps purchases whose supplier has no record, as their files may still be
    // found by number alone.
    const LinhasReparo notas = le_linhas_reparo(nullptr, R"sql(SELECT C.NUMERO, C.FORNECEDOR, F.NOME AS NOME_FORNECEDOR, C.IDENTIFICACAO_ARQUIVO_XML
  FROM MOV_NOTA_FISCAL_COMPRA C
  LEFT OUTER JOIN CAD_PESSOA F ON F.CADASTRO = C.FORNECEDOR
 WHERE C.EMPRESA = :EMPRESA AND C.IDENTIFICACAO_ARQUIVO_XML IS NOT NULL
 ORDER BY C.NUMERO)sql",
                                                {{"EMPRESA", db::Value(empresa_atual)}});
    int falhas = 0;
    {
        BarraReparo passos(static_cast<int>(notas.size()),
                           QStringLiteral("Organizando os Arquivos. Aguarde..."));
        for (const std::vector<db::Value>& n : notas) {
            passos.passo();
            const QString identificacao = n[3].asString();
            // The cleaned text only serves to reject names with nothing usable in them; the paths
            // are built from the name as stored.
            if (substitui_caracteres_especiais(identificacao).trimmed().isEmpty() ||
                !nome_simples(identificacao)) {
                continue;
            }
            // A purchase without a supplier uses folder 0, in the old path and the new one alike.
            const QString fornecedor = n[1].isNull() ? QStringLiteral("0") : QString::number(n[1].asInteger());
            const QString arquivo = identificacao + QStringLiteral(".xml");
            // Where the purchase window reads it.
            const QString destino = monta_caminho_xml_compra(identificacao, fornecedor);
            // Each path() drops the last part: from month/15/x.xml to month/15, then to month,
            // then to the company's folder.
            const QString pasta_fornecedor = QFileInfo(destino).path();
            const QString pasta_mes = QFileInfo(pasta_fornecedor).path();
            // The company's folder, whose supplier folders are the old places.
            const QString p = QFileInfo(pasta_mes).path() + QLatin1Char('/');
            // Month before supplier, since each call makes one level.
            cria_pasta(pasta_mes);
            cria_pasta(pasta_fornecedor);
            MovimentoArquivo m = move_arquivo_mes(p + fornecedor + QLatin1Char('/') + arquivo, destino);
            // Old supplier folders come in two forms: for supplier 15, "15" is tried first and "15
            // - " plus the cleaned name next. A failed move is not retried there, because the file
            // was found.
            if (m == MovimentoArquivo::Ausente) {
                const QString nome = substitui_caracteres_especiais(n[2].asString());
                m = move_arquivo_mes(p + fornecedor + QStringLiteral(" - ") + nome + QLatin1Char('/') + arquivo,
                                     destino);
            }
            // A file absent from both old folders is not a failure, which also covers those moved
            // by an earlier run.
            if (m == MovimentoArquivo::Falhou) {
                ++falhas;
            }
        }
    }
    mostra_mensagem(mensagem_arquivos_movidos(falhas));
}

}  // namespace arquivos_nfe_mes

// Nothing is moved here: each routine is only stored under its key, and asks for confirmation when
// it is run.
void registra_reparos_arquivos_nfe() {
    registra_reparo(QStringLiteral("arquivos_nfe_venda_mes"), arquivos_nfe_mes::separa_nfe_venda);
    registra_reparo(QStringLiteral("arquivos_nfe_compra_mes"), arquivos_nfe_mes::separa_nfe_compra);
}

}  // namespace zx::admin::suporte
