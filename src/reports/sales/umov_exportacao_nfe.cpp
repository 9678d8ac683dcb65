// The company's own NF-e, CT-e and MDF-e handed to the accountant: the stored XML of the chosen
// documents copied into one folder per kind (named from the filters), their DANFE, DACTE and
// DAMDFE written into one more folder, each folder packed into a ZIP beside it and the archives
// mailed to the company's accountant address.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/layouts/mdfe/damdfe_report.h"
#include "forms/estado_consulta.h"
#include "forms/filtros_exportacao.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/os/zip_archive.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "reports/sales/telas_relatorios_vendas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zx::relatorios_vendas {

namespace exportacao_nfe {

// One press of "Gerar" drives the code here: the ticked filters are checked and read into a
// Filtros, and that same value steers the XML export, the PDF run and the folder names. Constant
// Especie records carry what differs between the kinds, so selection, copying and packing run
// through the same functions for each kind, while small lambdas work the fiscal components that
// print. Those components are reached through a program-wide accessor, so the PDF functions put
// back the report settings they change. The archive paths stay in the window's members, where the
// e-mail step finds them.
const QString kTela = QStringLiteral("frmmov_exportacao_nfe");
const QString kTitulo = QStringLiteral("Exportação das Notas Fiscais Eletrônicas");

// Fills the state combo in this order; the chosen text goes unchanged into the ESTADO_CLIENTE
// comparison, so an entry has to be spelled as the table stores it.
const char* const kEstados[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// What one kind of document reads and where its files go. The customer and the state exist on
// the sales invoice only.
struct Especie {
    // The constants below are filled by position, so a field added or moved here has to be added
    // or moved in each of them too.
    const char* pasta;  // "NFe": the export folder's kind part
    // Joined into the SQL text as it is, like arquivo and lote, because a table or column name
    // cannot be a parameter. These must stay constants of the program and never take typed text.
    const char* tabela;
    const char* arquivo;  // the column holding the XML file name
    const char* lote;
    // When false, seleciona leaves the customer and state conditions out, and the XML folder name
    // leaves out the customer. The other filters still apply to the kind.
    bool por_cliente;
    // Chooses the documents of the XML export and, by index, the copy's folder: the status at
    // position 1 goes to subpastas[1], so "CTE Cancelada" lands in "Cancelada". Reordering one
    // list means reordering the other.
    const char* status_xml[3];
    // Chooses the documents of the PDF run only; nothing pairs it with subpastas.
    const char* status_pdf[3];
    // Status folders of the copies, by the statuses of the XML selection; none for NF-e, whose
    // copies go into month folders.
    const char* subpastas[3];
    // Held as UTF-8 bytes and turned into a QString where the progress bar starts, as texto_pdf
    // is.
    const char* texto_xml;
    const char* texto_pdf;
};

// arquivo_origem recognises a kind by the address of its constant, so these objects are handed on
// by reference. A copy of kNfe would be taken for an MDF-e there.
const Especie kNfe{"NFe",
                   "MOV_NOTA_FISCAL_VENDA",
                   "IDENTIFICACAO_ARQUIVO_XML_NFE",
                   "NUMERO_LOTE_NFE",
                   true,
                   {"NFE Autorizada", "NFE Cancelada", "NFE Inutilizada"},
                   {"NFE Autorizada", "NFE Cancelada", "NFE Inutilizada"},
                   {nullptr, nullptr, nullptr},
                   "Exportando os Dados das NFE-s. Aguarde...",
                   "Gerando os arquivos PDF das NFE-s. Aguarde..."};
const Especie kCte{"CTe",
                   "MOV_CONHECIMENTO_TRANSPORTE",
                   "IDENTIFICACAO_ARQUIVO_XML_CTE",
                   "NUMERO_LOTE_CTE",
                   false,
                   {"CTE Autorizada", "CTE Cancelada", "CTE Inutilizada"},
                   {"CTE Autorizada", "CTE Cancelada", "CTE Inutilizada"},
                   {"Autorizada", "Cancelada", "Inutilizada"},
                   "Exportando os Dados dos CTE-s. Aguarde...",
                   "Gerando os arquivos PDF dos CTE-s. Aguarde..."};
const Especie kMdfe{"MDFe",
                    "MOV_MANIFESTO_DOC_ELETRONICO",
                    "IDENTIFICACAO_ARQUIVO_XML",
                    "NUMERO_LOTE",
                    false,
                    {"MDFE Autorizado", "MDFE Cancelado", "MDFE Encerrado"},
                    {"MDFE Autorizado", "MDFE Cancelado", "MDFE Inutilizado"},
                    {"Autorizado", "Cancelado", "Encerrado"},
                    "Exportando os Dados dos MDFE-s. Aguarde...",
                    "Gerando os arquivos PDF dos MDFE-s. Aguarde..."};

// What the ticked filters hold, read once per "Gerar".
struct Filtros {
    // An empty optional means the filter is off. A final date is only ever set together with an
    // initial one, and the same holds for the number pair below; sufixo_pasta and seleciona rely
    // on that when they test the final value inside the initial one.
    std::optional<QDate> data_inicial, data_final;
    std::optional<int> cliente;
    // Empty means no state filter, so no optional is needed.
    QString estado;
    std::optional<int> lote;
    std::optional<int> numero_inicial, numero_final;
};

struct Documento {
    // Kept raw here; nome_seguro is applied wherever it becomes part of a path.
    QString arquivo;  // the file name as stored
    QString status;
};

// The parent widget owns the edit, so callers keep a plain pointer and never delete it. The object
// name is the field's own name, as on the other widgets of the window.
QLineEdit* campo(QWidget* pai, const char* nome, int largura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setFixedWidth(largura);
    return e;
}

// A code, batch or document number: digits only, as many as an INTEGER holds.
std::optional<int> le_inteiro(const QString& texto) {
    // Nine digits at most keeps the conversion in range: 999999999 fits a 32-bit int, while some
    // ten-digit numbers do not. A sign, a decimal point or an inner blank gives no value instead
    // of a partly read one.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}$"));
    if (!digitos.match(texto.trimmed()).hasMatch()) {
        return std::nullopt;
    }
    return texto.trimmed().toInt();
}

// A date edit left as its mask ("  /  /    ") counts as empty.
QString texto_data(const QLineEdit* e) {
    // The slashes are removed only to see whether anything was typed; the text returned still has
    // them, since the caller parses it as a date.
    QString t = e->text();
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty() ? QString() : e->text().trimmed();
}

QString data_pasta(const QDate& d) {
    // Underscores stand in for the slashes, which would split the folder name into several levels:
    // 5 March 2024 becomes "05_03_2024".
    return d.toString(QStringLiteral("dd_MM_yyyy"));
}

// The folder name's filter part; the customer names the NF-e and PDF folders only.
QString sufixo_pasta(const Filtros& f, bool com_cliente) {
    // The parts come in a fixed order and only for filters that are set. Dates 01/03/2024 to
    // 31/03/2024 with customer 15 give "_01_03_2024_a_31_03_2024_cliente_15"; the same dates with
    // com_cliente false stop after "2024". The same filters thus lead to the same folder each
    // time.
    QString s;
    if (f.data_inicial) {
        s += QLatin1Char('_') + data_pasta(*f.data_inicial);
        if (f.data_final) {
            s += QStringLiteral("_a_") + data_pasta(*f.data_final);
        }
    }
    if (com_cliente && f.cliente) {
        s += QStringLiteral("_cliente_") + QString::number(*f.cliente);
    }
    if (f.lote) {
        s += QStringLiteral("_lote_") + QString::number(*f.lote);
    }
    if (f.numero_inicial) {
        s += QStringLiteral("_numero_") + QString::number(*f.numero_inicial);
        if (f.numero_final) {
            s += QStringLiteral("_a_") + QString::number(*f.numero_final);
        }
    }
    return s;
}

// The company's own folder under its export folder, both made when missing.
QString pasta_empresa() {
    // The export root comes from the current company's record, and the company folder beneath it
    // keeps the exports of several companies apart even when they share one root.
    const QString base = dm->qryempresa.fieldByName("DIRETORIO_ARQUIVO_SITE").asString().trimmed();
    // The root is made before the company folder that lies inside it.
    forms::cria_pasta_exportacao(base);
    const QString pasta = QDir(base).filePath(
        QStringLiteral("Empresa_") + completa_zeros_esquerda(QString::number(empresa_atual), 3));
    forms::cria_pasta_exportacao(pasta);
    return pasta;
}

// The name only names a file here: keep what a key and its suffix are made of.
QString nome_seguro(const QString& arquivo) {
    QString r;
    for (const QChar c : arquivo.trimmed()) {
        // Slashes, backslashes, colons and blanks are dropped, so a stored "a/b.xml" becomes
        // "ab.xml" and cannot name another folder. The result may be empty, which arquivo_origem
        // treats as no file.
        if (c.isLetterOrNumber() || c == u'-' || c == u'.' || c == u'_') {
            r += c;
        }
    }
    return r;
}

// "20" + the key's two-digit year and month.
QString pasta_mes(const QString& arquivo) {
    // The key starts with two digits for the state, so the year is at positions 2-3 and the month
    // at 4-5: a name beginning "352403" gives "202403". The prefix fixes the century. Pass the
    // name through nome_seguro first, since a leading stray character would shift the positions.
    return QStringLiteral("20") + arquivo.mid(2, 2) + arquivo.mid(4, 2);
}

// Where the fiscal components saved the document's XML; the name is looked up in lower case,
// as the components write it, and as stored when only that exists.
QString arquivo_origem(const Especie& e, const QString& arquivo) {
    const QString nome = nome_seguro(arquivo);
    // Without this check the path below would be the folder itself rather than a document.
    if (nome.isEmpty()) {
        return {};
    }
    QString pasta;
    // NF-e are looked up in a folder per month, derived from the key in the name; the other two
    // kinds are read straight from their one folder.
    if (&e == &kNfe) {
        pasta = fiscal::pasta_documentos_nfe() + QLatin1Char('/') + pasta_mes(nome) +
                QStringLiteral("/NFe");
    } else if (&e == &kCte) {
        pasta = fiscal::pasta_documentos_cte();
    } else {
        pasta = fiscal::pasta_documentos_mdfe();
    }
    const QString minusculo = QDir(pasta).filePath(nome.toLower());
    if (QFileInfo(minusculo).isFile()) {
        return minusculo;
    }
    const QString original = QDir(pasta).filePath(nome);
    // An empty result means the file is in neither spelling; both callers skip such a document.
    return QFileInfo(original).isFile() ? original : QString();
}

// The kind's documents of the company in the given statuses that the filters keep. Every value
// is a parameter; the texts joined here are our own.
std::vector<Documento> seleciona(const Especie& e, const char* const (&status)[3],
                                 const Filtros& f) {
    // The statement is built in two passes, text first and values after, and the conditions of
    // both must match exactly: a placeholder added here needs its value set below under the same
    // test, or the two fall out of step.
    std::string sql = std::string("SELECT ") + e.arquivo + " AS ARQUIVO, STATUS FROM " + e.tabela +
                      "\nWHERE EMPRESA = :EMPRESA AND STATUS IN (:STATUS_1, :STATUS_2, :STATUS_3)";
    // The day after the final date bounds the period, so a stamped emission of the last day
    // counts and one of the next day does not.
    if (f.data_inicial) {
        sql += "\n  AND EMISSAO >= :DATA_INICIAL AND EMISSAO < :DATA_LIMITE";
    }
    if (e.por_cliente && f.cliente) {
        sql += "\n  AND CLIENTE = :CLIENTE";
    }
    // A state filter, like the customer one, narrows the NF-e alone; the CT-e and MDF-e are then
    // chosen by the remaining filters.
    if (e.por_cliente && !f.estado.isEmpty()) {
        sql += "\n  AND ESTADO_CLIENTE = :ESTADO";
    }
    if (f.lote) {
        sql += std::string("\n  AND ") + e.lote + " = :LOTE";
    }
    if (f.numero_inicial) {
        // A lone initial number means exactly that document, not "from here on"; the range
        // includes both ends.
        sql += f.numero_final ? "\n  AND NUMERO BETWEEN :NUMERO_INICIAL AND :NUMERO_FINAL"
                              : "\n  AND NUMERO = :NUMERO_INICIAL";
    }
    // Copies and PDFs are therefore made in document number order.
    sql += "\nORDER BY NUMERO";
    db::Statement st(dm->Firebird, sql);
    st.param("EMPRESA") = empresa_atual;
    st.param("STATUS_1") = QString::fromUtf8(status[0]);
    st.param("STATUS_2") = QString::fromUtf8(status[1]);
    st.param("STATUS_3") = QString::fromUtf8(status[2]);
    if (f.data_inicial) {
        st.param("DATA_INICIAL") = *f.data_inicial;
        // With no final date the period is the initial day alone: 10/05/2024 gives a limit of
        // 11/05/2024. With a final date of 31/05/2024 the limit is 01/06/2024, itself excluded by
        // the "<" above.
        st.param("DATA_LIMITE") = f.data_final.value_or(*f.data_inicial).addDays(1);
    }
    if (e.por_cliente && f.cliente) {
        st.param("CLIENTE") = *f.cliente;
    }
    if (e.por_cliente && !f.estado.isEmpty()) {
        st.param("ESTADO") = f.estado;
    }
    if (f.lote) {
        st.param("LOTE") = *f.lote;
    }
    if (f.numero_inicial) {
        st.param("NUMERO_INICIAL") = *f.numero_inicial;
        if (f.numero_final) {
            st.param("NUMERO_FINAL") = *f.numero_final;
        }
    }
    st.execute();
    std::vector<Documento> docs;
    while (st.next()) {
        // Trimmed because the status is later compared for exact equality, and blanks padding a
        // fixed-width column would make each comparison fail.
        docs.push_back({st.fieldByName("ARQUIVO").asString().trimmed(),
                        st.fieldByName("STATUS").asString().trimmed()});
    }
    return docs;
}

void copia(const QString& origem, const QString& destino) {
    // One file that cannot be copied is reported and the export goes on with the next; the caller
    // gets no sign of it.
    try {
        copia_arquivo(origem, destino, false, false);
    } catch (const std::runtime_error& erro) {
        mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Copiar o Arquivo ") + origem +
                            QStringLiteral(". Verifique...\r\r") +
                            QString::fromStdString(erro.what()),
                        true);
    }
}

// Packs the folder into folder + ".zip", read back before it counts. A failure is told and
// gives no path, so nothing is mailed for it.
QString compacta(const QString& pasta) {
    // The archive sits beside the folder, not inside it, so it is never packed into itself.
    const QString arquivo = pasta + QStringLiteral(".zip");
    if (!os::zipFolder(pasta, arquivo)) {
        mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Gerar o Arquivo Compactado ") +
                        arquivo + QStringLiteral(". Verifique..."));
        return {};
    }
    return arquivo;
}

// The kind's XML copied into its export folder and packed; the archive, or empty when the
// filters kept no document.
QString exporta_xml(const Especie& e, const Filtros& f) {
    const std::vector<Documento> docs = seleciona(e, e.status_xml, f);
    // Returning before the bar starts and the folder is made means a kind without documents leaves
    // nothing on disk and nothing to attach.
    if (docs.empty()) {
        return {};
    }
    inicia_barra_progresso(0, QString::fromUtf8(e.texto_xml), true);
    const QString pasta =
        QDir(pasta_empresa())
            .filePath(QString::fromLatin1(e.pasta) + sufixo_pasta(f, e.por_cliente));
    forms::cria_pasta_exportacao(pasta);
    // The first entry decides for the whole list: a kind has either three status folders or none.
    // They are all made up front, so an export with only authorised documents still shows the
    // other two, empty.
    if (e.subpastas[0] != nullptr) {
        QStringList subpastas;
        for (const char* s : e.subpastas) {
            subpastas << QString::fromLatin1(s);
        }
        subpastas.sort();
        for (const QString& s : subpastas) {
            forms::cria_pasta_exportacao(QDir(pasta).filePath(s));
        }
    }
    for (const Documento& d : docs) {
        const QString origem = arquivo_origem(e, d.arquivo);
        if (origem.isEmpty()) {
            continue;  // a document whose file is missing is skipped without a word
        }
        QString destino;
        if (e.subpastas[0] == nullptr) {
            // NF-e are sorted by the month in their key, so an export over two months ends up with
            // two folders, such as "202403" and "202404".
            destino = QDir(pasta).filePath(pasta_mes(nome_seguro(d.arquivo)));
        } else {
            // The query let through only the statuses of this same list, so the loop is a lookup
            // from the document's status to the folder of equal index.
            for (int i = 0; i < 3; ++i) {
                if (d.status == QString::fromUtf8(e.status_xml[i])) {
                    destino = QDir(pasta).filePath(QString::fromLatin1(e.subpastas[i]));
                }
            }
        }
        // Repeated for each document, because month folders become known only as the documents are
        // read.
        forms::cria_pasta_exportacao(destino);
        // The copy takes the cleaned stored name with its original letter case, even when the
        // source was found under the lower-case name.
        copia(origem, QDir(destino).filePath(nome_seguro(d.arquivo)));
    }
    return compacta(pasta);
}

// The PDF folder of this export, shared by the three kinds.
QString monta_pasta_pdf(const Filtros& f) {
    const QString pasta =
        QDir(pasta_empresa()).filePath(QStringLiteral("PDFs") + sufixo_pasta(f, true));
    forms::cria_pasta_exportacao(pasta);
    return pasta;
}

// The layout's PDF folder and its per-document switch, put back however the run ends.
class PastaPdfDaRodada {
public:
    explicit PastaPdfDaRodada(fiscal::TZxDFeReport& layout)
        : layout_(layout), separador_(layout.UsaSeparadorPathPDF) {
        layout_.UsaSeparadorPathPDF = false;
        pasta_ = layout_.PathPDF();
    }
    ~PastaPdfDaRodada() {
        // Runs also when an exception leaves the PDF function, so the shared layout does not go on
        // writing other screens' PDFs into the export folder.
        layout_.DefinePathPDF(pasta_);
        layout_.UsaSeparadorPathPDF = separador_;
    }
    // Not copyable: a second object would restore the same layout twice.
    PastaPdfDaRodada(const PastaPdfDaRodada&) = delete;
    PastaPdfDaRodada& operator=(const PastaPdfDaRodada&) = delete;

private:
    fiscal::TZxDFeReport& layout_;
    bool separador_;
    QString pasta_;
};

// The kind's PDFs written by `imprime` (the document's row, its stored XML, the PDF folder) into
// the PDF folder, which is made only when the kind has documents; that folder, or empty. A
// selection the database refuses is told and the kind makes no PDFs; a document the layout
// cannot print is left out (the XML archive holds it) and the others go on.
QString gera_pdf(
    const Especie& e, const Filtros& f, const QString& mensagem,
    const std::function<void(const Documento&, const QString&, const QString&)>& imprime) {
    std::vector<Documento> docs;
    try {
        // Only a database error is caught, and the empty return lets the caller carry on with the
        // next kind. Other exceptions travel up to the caller.
        docs = seleciona(e, e.status_pdf, f);
    } catch (const db::Error& erro) {
        mostra_mensagem(QStringLiteral("Erro ao filtrar as NF-es: \n\n") +
                        QString::fromUtf8(erro.what()));
        return {};
    }
    if (docs.empty()) {
        return {};
    }
    inicia_barra_progresso(0, QString::fromUtf8(e.texto_pdf), true);
    const QString pasta = monta_pasta_pdf(f);
    for (const Documento& d : docs) {
        const QString origem = arquivo_origem(e, d.arquivo);
        if (origem.isEmpty()) {
            continue;
        }
        try {
            imprime(d, origem, pasta);
        } catch (const Abort&) {
            throw;
        } catch (const std::exception&) {
            // Not the accountant's concern here: the document's XML went into its archive.
        }
    }
    // Told once per kind that had documents, so up to three such messages can appear in one run,
    // each naming the same folder.
    mostra_mensagem(mensagem + pasta);
    return pasta;
}

QString gera_pdf_nfe(const Filtros& f) {
    fiscal::ComponentesFiscais& k = fiscal::componentes_fiscais();
    // Declared before the first document changes the layout, and kept alive until gera_pdf has
    // returned.
    PastaPdfDaRodada restaura(k.ZxNFeDANFeRL1);
    // Empties the shared NF-e component at the end of the run, by exception too, so the last
    // exported invoice does not stay loaded for whoever uses the component next.
    struct Esvazia {
        fiscal::TZxNFe& nfe;
        ~Esvazia() { nfe.NotasFiscais.Clear(); }
    } esvazia{k.ZxNFe1};
    return gera_pdf(
        kNfe, f,
        QStringLiteral("Os arquivos PDF das Notas Fiscais Eletrônicas foram salvos "
                       "com sucesso em: "),
        [&k](const Documento& d, const QString& origem, const QString& pasta) {
            // Emptied before each load so that a PDF is printed from this document alone,
            // including after a previous one failed halfway.
            k.ZxNFe1.NotasFiscais.Clear();
            // Set per document because the month comes from each key: inside the PDF folder the
            // DANFE get the same month folders as the XML copies, while the other kinds write to
            // its top level.
            k.ZxNFeDANFeRL1.DefinePathPDF(QDir(pasta).filePath(pasta_mes(nome_seguro(d.arquivo))));
            k.ZxNFeDANFeRL1.UsaSeparadorPathPDF = false;
            k.ZxNFe1.NotasFiscais.CarregaArquivo(origem.toStdString(), false);
            k.ZxNFe1.NotasFiscais.ImprimeDANFEPDF();
        });
}

// The DACTE of each CT-e, written straight into the PDF folder (the documents' own folder on
// the server is left as it was).
QString gera_pdf_cte(const Filtros& f) {
    fiscal::ComponentesFiscais& k = fiscal::componentes_fiscais();
    fiscal::TZxCTeDACTeRL& dacte = k.ZxCTeDACTeRL1;
    PastaPdfDaRodada restaura(dacte);
    // Besides emptying the component, this guard holds the Cancelada value read before the first
    // document, since the lambda below overwrites it for each CT-e on a shared layout.
    struct Esvazia {
        fiscal::cte::TZxCTe& cte;
        fiscal::TZxCTeDACTeRL& dacte;
        bool cancelada;
        ~Esvazia() {
            cte.Conhecimentos.Clear();
            dacte.Cancelada = cancelada;
        }
    } esvazia{k.ZxCTe, dacte, dacte.Cancelada};
    return gera_pdf(kCte, f,
                    QStringLiteral("Os arquivos PDF dos Conhecimentos de Transporte Eletrônico "
                                   "foram salvos com sucesso em: "),
                    [&k, &dacte](const Documento& d, const QString& origem, const QString& pasta) {
                        k.ZxCTe.Conhecimentos.Clear();
                        k.ZxCTe.Conhecimentos.CarregaArquivo(origem.toStdString(), false);
                        dacte.DefinePathPDF(pasta);
                        dacte.UsaSeparadorPathPDF = false;
                        // Assigned for every document, true or false, so the mark of a cancelled
                        // CT-e does not carry over to the next one. The text is the same as in the
                        // kind's status list.
                        dacte.Cancelada = d.status == QLatin1String("CTE Cancelada");
                        dacte.ImprimirDACTEPDF(nullptr);
                        k.ZxCTe.Conhecimentos.Clear();
                    });
}

// The data module keeps no DAMDFE: one is linked to the MDF-e component for this run only.
QString gera_pdf_mdfe(const Filtros& f) {
    fiscal::mdfe::TZxMDFe& mdfe = fiscal::componentes_fiscais().ZxMDFe;
    // A local report starts fresh and dies with the function, so its folder and Cancelada flag
    // need no restoring; only the component's link to it does.
    fiscal::TZxMDFeDAMDFeRL damdfe;
    damdfe.MostraPreview = false;
    // Declared after damdfe and so destroyed before it: the component is pointed back to its
    // previous report while the local one still exists. Swapping the two declarations would leave
    // it linked to a destroyed object for a moment.
    struct Religa {
        fiscal::mdfe::TZxMDFe& mdfe;
        fiscal::mdfe::TZxMDFeDAMDFEClass* anterior;
        ~Religa() {
            mdfe.Manifestos.Clear();
            mdfe.DefineDAMDFE(anterior);
        }
    } religa{mdfe, mdfe.DAMDFE()};
    damdfe.DefineZxMDFe(&mdfe);
    return gera_pdf(
        kMdfe, f,
        QStringLiteral("Os arquivos PDF dos Manifestos de Documentos Fiscais "
                       "Eletrônicos foram salvos com sucesso em: "),
        [&mdfe, &damdfe](const Documento& d, const QString& origem, const QString& pasta) {
            mdfe.Manifestos.Clear();
            mdfe.Manifestos.CarregaArquivo(origem.toStdString());
            damdfe.DefinePathPDF(pasta);
            damdfe.Cancelada = d.status == QLatin1String("MDFE Cancelado");
            damdfe.ImprimirDAMDFEPDF(nullptr);
            mdfe.Manifestos.Clear();
        });
}

// The three kinds' PDFs and their archive; empty when no kind had documents.
QString gera_pdfs(const Filtros& f) {
    QString pasta;
    // The functions share one signature, which lets them sit in one list; the order is the order
    // in which the messages appear. A kind that fails its selection or has no documents returns an
    // empty path and the next one still runs.
    for (const auto& gera : {gera_pdf_nfe, gera_pdf_cte, gera_pdf_mdfe}) {
        const QString feita = gera(f);
        // Closes the bar after each kind, whether or not that kind started one.
        finaliza_barra_progresso();
        if (!feita.isEmpty()) {
            // Overwriting is harmless: the folder name depends on the filters alone, so each kind
            // that made PDFs returns the same path. Packing waits until the loop ends, so that one
            // archive holds them all.
            pasta = feita;
        }
    }
    return pasta.isEmpty() ? QString() : compacta(pasta);
}

// The filter window. Button handlers run through executa, and the filters pass from the widgets
// into a Filtros in valida_filtros; the export functions never touch the widgets.
class Tfrmmov_exportacao_nfe : public ui::Janela {
public:
    explicit Tfrmmov_exportacao_nfe(QWidget* pai) : ui::Janela(pai) {
        setObjectName(kTela);
        setWindowTitle(kTitulo);
        titulo_tela_atual = kTitulo;
        carrega_dados_sessao();
        monta();
    }

    // Also the window's initial state, since showEvent calls it. The archive paths are left alone.
    void btnlimparClick() {
        for (QCheckBox* cb : caixas()) {
            cb->setChecked(false);
        }
        for (QLineEdit* e : {edtdata_inicial_, edtdata_final_, edtcliente_, edtnome_cliente_,
                             edtlote_, edtnumero_inicial_, edtnumero_final_}) {
            e->clear();
        }
        // Index -1 gives an empty current text, which valida_filtros reads as no state chosen.
        cbestado_->setCurrentIndex(-1);
        cbfiltrar_emissao_->setFocus();
    }

    void btngerarClick() {
        // Filled once, so the XML and PDF runs work on identical filters even though the user
        // answers questions in between.
        Filtros f;
        if (!valida_filtros(f)) {
            return;
        }
        // The three questions are independent: XML can be declined and PDFs still made.
        if (mostra_confirmacao(QStringLiteral("Deseja exportar os arquivos XML?"))) {
            arquivo_nfe_ = exporta_xml(kNfe, f);
            arquivo_cte_ = exporta_xml(kCte, f);
            arquivo_mdfe_ = exporta_xml(kMdfe, f);
            // The three exports start their bars one after another and this single call closes
            // them before any message is shown.
            finaliza_barra_progresso();
            const QString resumo = resumo_xml();
            if (!resumo.isEmpty()) {
                mostra_mensagem(resumo);
            }
        }
        if (mostra_confirmacao(QStringLiteral("Deseja gerar os arquivos PDFs?"))) {
            arquivo_pdf_ = gera_pdfs(f);
        }
        if (mostra_confirmacao(
                QStringLiteral("Deseja enviar um e-mail dos arquivos XML compactados?"))) {
            envia_email_contabilidade();
        }
        // Reached after each completed run, whatever the answers were; a failed validation returns
        // earlier and leaves the typed values for correction.
        btnlimparClick();
    }

protected:
    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        // Only the first showing clears the window. Without it the combo would open with "AC"
        // selected, because Qt selects the first item added to an empty combo; later showings keep
        // what was typed.
        if (!limpa_) {
            limpa_ = true;
            btnlimparClick();
        }
    }

private:
    // The one list of filter boxes, used both to clear them and to check that at least one is
    // ticked. A new filter box belongs here too.
    std::vector<QCheckBox*> caixas() const {
        return {cbfiltrar_emissao_, cbfiltrar_cliente_, cbfiltrar_estado_, cbfiltrar_lote_,
                cbfiltrar_numero_};
    }

    void monta() {
        auto* gbopcao = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
        gbopcao->setObjectName(QStringLiteral("gbopcao_filtro"));
        auto* grade = new QGridLayout(gbopcao);
        edtdata_inicial_ = campo(this, "edtdata_inicial", 90);
        edtdata_final_ = campo(this, "edtdata_final", 90);
        for (QLineEdit* d : {edtdata_inicial_, edtdata_final_}) {
            // Ten characters is the length of a full date such as 31/12/2024.
            d->setMaxLength(10);
        }
        // Accepts the same nine digits as le_inteiro, and also an empty field, so the customer can
        // be erased. The batch and number fields have no validator and are checked only in
        // valida_filtros.
        const auto so_digitos = [](QLineEdit* e) {
            e->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
        };
        edtcliente_ = campo(this, "edtcliente", 80);
        so_digitos(edtcliente_);
        sbcliente_ = new QToolButton(this);
        sbcliente_->setObjectName(QStringLiteral("sbcliente"));
        sbcliente_->setText(QStringLiteral("..."));
        sbcliente_->setToolTip(QStringLiteral("Consulta"));
        edtnome_cliente_ = campo(this, "edtnome_cliente", 320);
        edtnome_cliente_->setReadOnly(true);
        cbestado_ = new QComboBox(this);
        cbestado_->setObjectName(QStringLiteral("cbestado"));
        for (const char* uf : kEstados) {
            cbestado_->addItem(QLatin1String(uf));
        }
        edtlote_ = campo(this, "edtlote", 90);
        edtnumero_inicial_ = campo(this, "edtnumero_inicial", 90);
        edtnumero_final_ = campo(this, "edtnumero_final", 90);

        cbfiltrar_emissao_ = forms::linha_filtro_exportacao(gbopcao, grade, 0, "cbfiltrar_emissao",
                                                            QStringLiteral("Emissão"),
                                                            {edtdata_inicial_, edtdata_final_});
        cbfiltrar_cliente_ = forms::linha_filtro_exportacao(
            gbopcao, grade, 1, "cbfiltrar_cliente", QStringLiteral("Cliente"),
            {edtcliente_, sbcliente_, edtnome_cliente_});
        cbfiltrar_estado_ = forms::linha_filtro_exportacao(gbopcao, grade, 2, "cbfiltrar_estado",
                                                           QStringLiteral("Estado"), {cbestado_});
        cbfiltrar_lote_ = forms::linha_filtro_exportacao(gbopcao, grade, 3, "cbfiltrar_lote",
                                                         QStringLiteral("Lote"), {edtlote_});
        cbfiltrar_numero_ = forms::linha_filtro_exportacao(gbopcao, grade, 4, "cbfiltrar_numero",
                                                           QStringLiteral("Número"),
                                                           {edtnumero_inicial_, edtnumero_final_});

        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        const auto botao = [&](const char* nome, const QString& legenda,
                               std::function<void()> acao) {
            auto* b = new QPushButton(legenda, this);
            b->setObjectName(QLatin1String(nome));
            // Keeps Enter in a filter field from pressing a button of the dialog and starting an
            // export by accident.
            b->setAutoDefault(false);
            botoes->addWidget(b);
            // The action is captured by value, because the parameter is gone by the time the
            // button is clicked.
            connect(b, &QPushButton::clicked, this, [acao] { executa(acao); });
        };
        botao("btngerar", QStringLiteral("Gerar"), [this] { btngerarClick(); });
        botao("btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); });
        botao("btnSair", QStringLiteral("Sair"), [this] { reject(); });

        auto* l = new QVBoxLayout(this);
        l->addWidget(gbopcao);
        l->addLayout(botoes);

        connect(edtcliente_, &QLineEdit::editingFinished, this, [this] {
            // Leaving the field looks the code up; an empty field becomes 0, which makes
            // mostra_cliente clear the name as well.
            executa([this] { mostra_cliente(le_inteiro(edtcliente_->text()).value_or(0)); });
        });
        connect(sbcliente_, &QToolButton::clicked, this,
                [this] { executa([this] { consulta_cliente(); }); });
        defineTecla(Qt::Key_F4, [this] {
            // F4 opens the lookup only from the two customer fields; elsewhere in the window it
            // does nothing.
            if (focusWidget() == edtcliente_ || focusWidget() == edtnome_cliente_) {
                consulta_cliente();
            }
        });
    }

    // Only a ticked box filters; its values are checked here, so nothing later refuses them.
    bool valida_filtros(Filtros& f) {
        // Always returns false so that a check can report and leave in one statement.
        const auto falha = [](QWidget* campo, const char* texto) {
            mostra_mensagem(QString::fromUtf8(texto));
            campo->setFocus();
            return false;
        };
        bool alguma = false;
        for (QCheckBox* cb : caixas()) {
            alguma = alguma || cb->isChecked();
        }
        if (!alguma) {
            return falha(cbfiltrar_emissao_,
                         "Você deve informar pelo menos uma opção de filtro. Verifique...");
        }
        if (cbfiltrar_emissao_->isChecked()) {
            const QString ini = texto_data(edtdata_inicial_);
            const QString fim = texto_data(edtdata_final_);
            if (ini.isEmpty()) {
                return falha(edtdata_inicial_, "Data inicial não informada. Verifique...");
            }
            f.data_inicial = ui::leData(ini);
            if (!f.data_inicial) {
                return falha(edtdata_inicial_, "Data inicial inválida. Verifique...");
            }
            // The final date is optional; left empty, the period is the initial day alone. Equal
            // dates are accepted and mean the same.
            if (!fim.isEmpty()) {
                f.data_final = ui::leData(fim);
                if (!f.data_final) {
                    return falha(edtdata_final_, "Data final inválida. Verifique...");
                }
                if (*f.data_inicial > *f.data_final) {
                    return falha(edtdata_inicial_,
                                 "A data inicial não pode ser maior que a data final. "
                                 "Verifique...");
                }
            }
        }
        if (cbfiltrar_cliente_->isChecked()) {
            // Only the form of the code is checked here, not that the person exists;
            // mostra_cliente does that when the field is left.
            f.cliente = le_inteiro(edtcliente_->text());
            if (!f.cliente) {
                return falha(edtcliente_, "Cliente não informado. Verifique...");
            }
        }
        if (cbfiltrar_estado_->isChecked()) {
            f.estado = cbestado_->currentText().trimmed();
            if (f.estado.isEmpty()) {
                return falha(cbestado_, "Estado não informado. Verifique...");
            }
        }
        if (cbfiltrar_lote_->isChecked()) {
            // Tested apart from the conversion so that an empty field and an unreadable one get
            // different messages.
            if (edtlote_->text().trimmed().isEmpty()) {
                return falha(edtlote_, "Lote não informado. Verifique...");
            }
            f.lote = le_inteiro(edtlote_->text());
            if (!f.lote) {
                return falha(edtlote_, "Lote inválido. Verifique...");
            }
        }
        if (cbfiltrar_numero_->isChecked()) {
            if (edtnumero_inicial_->text().trimmed().isEmpty()) {
                return falha(edtnumero_inicial_, "Número inicial não informado. Verifique...");
            }
            f.numero_inicial = le_inteiro(edtnumero_inicial_->text());
            if (!f.numero_inicial) {
                return falha(edtnumero_inicial_, "Número inicial inválido. Verifique...");
            }
            if (!edtnumero_final_->text().trimmed().isEmpty()) {
                f.numero_final = le_inteiro(edtnumero_final_->text());
                if (!f.numero_final) {
                    return falha(edtnumero_final_, "Número final inválido. Verifique...");
                }
                if (*f.numero_inicial > *f.numero_final) {
                    return falha(edtnumero_inicial_,
                                 "O número inicial não pode ser maior que o número final. "
                                 "Verifique...");
                }
                // A single document is asked for by leaving the final number empty: 100 alone
                // selects number 100, whereas 100 to 100 is refused.
                if (*f.numero_inicial == *f.numero_final) {
                    return falha(edtnumero_final_,
                                 "O número final deve ser maior do que o número inicial! "
                                 "Verifique...");
                }
            }
        }
        return true;
    }

    QString resumo_xml() const {
        QString r;
        if (!arquivo_nfe_.isEmpty()) {
            r += QStringLiteral(
                     "Os arquivos XML das Notas Fiscais Eletrônicas foram salvos com "
                     "sucesso\rem: ") +
                 arquivo_nfe_;
        }
        // Adds a paragraph only for an archive that exists, with a line break only when something
        // precedes it, so the text never starts with a blank line. With no archive the result is
        // empty and the caller shows nothing.
        const auto parte = [&r](const QString& arquivo, const QString& texto) {
            if (arquivo.isEmpty()) {
                return;
            }
            if (!r.isEmpty()) {
                r += QLatin1Char('\r');
            }
            r += texto + QStringLiteral("\rsucesso em: ") + arquivo;
        };
        parte(arquivo_cte_,
              QStringLiteral("Os arquivos XML dos Conhecimentos de Transporte foram salvos com"));
        parte(arquivo_mdfe_,
              QStringLiteral("Os arquivos XML dos Manifestos de Documentos Fiscais foram "
                             "salvos com"));
        return r;
    }

    // The archives of the last "Gerar" that are there now go to the accountant.
    void envia_email_contabilidade() {
        QStringList documentos, anexos;
        const std::pair<const QString*, const char*> xmls[] = {
            {&arquivo_nfe_, "NF-e"}, {&arquivo_cte_, "CT-e"}, {&arquivo_mdfe_, "MDF-e"}};
        for (const auto& [arquivo, nome] : xmls) {
            // The path alone is not enough: the archive may have been moved or deleted since it
            // was made, and then neither its name nor the file goes into the e-mail.
            if (!arquivo->isEmpty() && QFileInfo(*arquivo).isFile()) {
                documentos << QLatin1String(nome);
                anexos << *arquivo;
            }
        }
        QString tipo = QStringLiteral("XML");
        if (!arquivo_pdf_.isEmpty() && QFileInfo(arquivo_pdf_).isFile()) {
            tipo += QStringLiteral("/PDF");
            anexos << arquivo_pdf_;
        }
        // Names what is attached: with NF-e, CT-e and PDF archives present it reads "XML/PDF de
        // NF-e/CT-e", and the subject puts "Arquivos " in front.
        const QString tipo_email =
            tipo + QStringLiteral(" de ") + documentos.join(QLatin1Char('/'));
        db::ClientDataSet& e = dm->qryempresa;
        db::ClientDataSet& u = dm->qryusuario_sistema;
        // Reads a field of the current company's record; the signature below and the recipient
        // address both come from it.
        const auto c = [&e](const char* nome) { return e.fieldByName(nome).asString(); };
        const QString fim = QStringLiteral("\r\n");
        const QString corpo =
            QStringLiteral("Segue Anexo os Arquivos XML de Saída.") + fim + QLatin1Char('\n') +
            QStringLiteral("SAUDAÇÕES") + fim + QLatin1Char('\n') + c("NOME") + fim +
            c("ENDERECO") + QStringLiteral(", ") + c("NUMERO") + fim + c("BAIRRO") + fim +
            c("CEP") + QStringLiteral(" - ") + c("NOME_CIDADE") + QStringLiteral(" - ") +
            c("ESTADO") + fim + QStringLiteral("Fone..: ") + c("FONE_01") +
            QStringLiteral("  Fax..: ") + c("FAX") + fim + QLatin1Char('\n') +
            u.fieldByName("NOME").asString() + fim +
            u.fieldByName("DESCRICAO_DEPARTAMENTO_EMPRESA").asString() + fim;
        envia_email(dm->Firebird, QStringLiteral("Arquivos ") + tipo_email, corpo,
                    QStringLiteral("Normal"), tipo_email, {c("EMAIL_CONTABILIDADE")}, anexos);
    }

    // Any customer, supplier or agreement may be chosen.
    void consulta_cliente() {
        // The lookup screen is driven through global variables: they have to be set before it
        // opens, and the answer comes back in codigo_retorno.
        texto_retorno = edtnome_cliente_->text();
        // Zeroed so that a code left from an earlier lookup is not mistaken for a choice; with no
        // choice made, the customer fields stay as they are.
        codigo_retorno = 0;
        consulta_clientes = consulta_fornecedores = consulta_convenios = true;
        consulta_vendedores = consulta_funcionarios = consulta_transportadoras = false;
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_pessoa"), this);
        // Set again on return, since a screen can put its own title there, as this one does in its
        // constructor.
        titulo_tela_atual = kTitulo;
        if (codigo_retorno > 0) {
            mostra_cliente(codigo_retorno);
        }
    }

    // Fills the code and the name of a person that exists, empties both otherwise.
    void mostra_cliente(int codigo) {
        // Stays empty unless the person is found, so the name shown always belongs to the code
        // beside it.
        QString nome;
        if (codigo > 0) {
            db::Statement st(dm->Firebird,
                             "SELECT CADASTRO, NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
            st.param("CADASTRO") = codigo;
            st.execute();
            if (st.next() && st.fieldByName("CADASTRO").asInteger() > 0) {
                nome = st.fieldByName("NOME").asString();
            } else {
                // An unknown code is turned into 0, which empties the code field too; the customer
                // filter then fails with its "não informado" message instead of exporting for
                // nobody.
                codigo = 0;
            }
        }
        edtcliente_->setText(codigo > 0 ? QString::number(codigo) : QString());
        edtnome_cliente_->setText(nome);
    }

    QCheckBox* cbfiltrar_emissao_ = nullptr;
    QCheckBox* cbfiltrar_cliente_ = nullptr;
    QCheckBox* cbfiltrar_estado_ = nullptr;
    QCheckBox* cbfiltrar_lote_ = nullptr;
    QCheckBox* cbfiltrar_numero_ = nullptr;
    QLineEdit* edtdata_inicial_ = nullptr;
    QLineEdit* edtdata_final_ = nullptr;
    QLineEdit* edtcliente_ = nullptr;
    QToolButton* sbcliente_ = nullptr;
    QLineEdit* edtnome_cliente_ = nullptr;
    QComboBox* cbestado_ = nullptr;
    QLineEdit* edtlote_ = nullptr;
    QLineEdit* edtnumero_inicial_ = nullptr;
    QLineEdit* edtnumero_final_ = nullptr;
    // The archives of the last "Gerar"; "Limpar" keeps them.
    QString arquivo_nfe_, arquivo_cte_, arquivo_mdfe_, arquivo_pdf_;
    // Whether the first-show clearing has been done.
    bool limpa_ = false;
};

}  // namespace exportacao_nfe

// Has to run before the screen can be opened by its name; the window itself is built only when the
// factory below is called, with the caller's parent widget.
void registra_exportacao_nfe() {
    registerScreen(exportacao_nfe::kTela, exportacao_nfe::kTitulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<exportacao_nfe::Tfrmmov_exportacao_nfe>(pai);
                   });
}

}  // namespace zx::relatorios_vendas
