// The stored CT-e OS filled into the CT-e model: identification with the route's states, issuer,
// taker, service value and taxes, the service and the road data; then signed, validated and kept
// on the row.
#include "transport/gera_xml_cte_os.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/formatacao.h"
#include "common/ubarra_progresso.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte.h"
#include "fiscal/xml/fuso_horario.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "transport/rotinas_transporte.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace zx::transporte {
// Named, so that its using-directives stay inside it in a unity batch.
namespace geracao_cte_os {

using namespace zx::fiscal;
using namespace zx::fiscal::cte;

// Used both by the batch lookup and by the write in GeraXMLCTeOS, so the batch is counted over the
// same table the row is saved to.
const char* const kTabelaCteOs = "MOV_CTE_OS";

// The row with its cities' names and states and the taker's tax regime.
const char* const kSqlCteOs =
    R"sql(SELECT C.*, CI.NOME AS CIDADE_INICIO_NOME, CI.ESTADO AS ESTADO_INICIO,
       CT.NOME AS CIDADE_TERMINO_NOME, CT.ESTADO AS ESTADO_TERMINO,
       P.ENQUADRAMENTO_TRIBUTARIO AS ENQUADRAMENTO_TRIBUTARIO_TOM
  FROM MOV_CTE_OS C
  LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = C.CIDADE_INICIO
  LEFT JOIN CAD_CIDADE CT ON CT.CADASTRO = C.CIDADE_TERMINO
  LEFT JOIN CAD_PESSOA P ON P.CADASTRO = C.TOMADOR
 WHERE C.EMPRESA = :EMPRESA AND C.SERIE = :SERIE AND C.NUMERO = :NUMERO)sql";

// Raised from two places: the read that finds no row, and the write, through g.ausente, when the
// row is gone by then.
[[noreturn]] void recusa_ausente_cte_os() {
    throw std::runtime_error("Conhecimento de Transporte não Localizado. Verifique...");
}

struct ChaveCteOs {
    int empresa, serie, numero;
};

// The names are those of the WHERE clause in kSqlCteOs; a renamed parameter has to change in both
// places.
void poe_chave(db::Statement& st, const ChaveCteOs& k) {
    st.param("EMPRESA") = k.empresa;
    st.param("SERIE") = k.serie;
    st.param("NUMERO") = k.numero;
}

// The text must match exactly, case and accents included. Any other text, an empty one too, gives
// a normal CT-e.
TTipoCTe tipo_cte_os(const QString& tipo) {
    if (tipo == QLatin1String("CT-e Substituto")) {
        return tcSubstituto;
    }
    if (tipo == QLatin1String("CT-e Complementar")) {
        return tcComplemento;
    }
    // QStringLiteral because of the accents: QLatin1String reads one character per byte, and in a
    // UTF-8 source "ç" and "õ" take two bytes each, so the comparison would never match.
    if (tipo == QStringLiteral("CT-e Anulação de Valores")) {
        return tcAnulacao;
    }
    return tcNormal;
}

// Passenger transport is the fallback: it covers its own text as well as an empty or unknown one.
TTipoServicoCTe servico_cte_os(const QString& servico) {
    if (servico == QLatin1String("Transporte de Valores")) {
        return tsTranspValores;
    }
    if (servico == QLatin1String("Excesso de Bagagem")) {
        return tsExcessoBagagem;
    }
    return tsTranspPessoas;
}

// A taker with a formatted CNPJ contributes (registration) or is exempt (none, or "isento");
// any other contributes nothing.
TdfeIndicadorIEDestinatario indicador_ie_tomador(const QString& cnpj_cpf, const QString& ie) {
    // A formatted CNPJ has 18 characters, 14 digits and 4 separators, while a formatted CPF has
    // 14. The length alone tells them apart, so fourteen bare digits do not count as a CNPJ here.
    if (cnpj_cpf.trimmed().size() != 18) {
        return ieNaoContribuinte;
    }
    // Trimmed and in upper case, so " Isento " is read as "ISENTO" and gives ieIsento.
    const QString i = ie.trimmed().toUpper();
    return i.isEmpty() || i == QLatin1String("ISENTA") || i == QLatin1String("ISENTO")
               ? ieIsento
               : ieContribuinte;
}

// Fills one CT-e model from one row, a group of the layout per method. ide() has to run before
// tomador(), which reads the registration indicator ide() leaves in the model; the other methods
// do not depend on each other.
class GeracaoCteOs {
public:
    GeracaoCteOs(TCTe& cte, const LinhaGeracaoCte& c) : cte_(cte), c_(c) {}

    void ide(const QStringList& estados_rota);
    void emitente();
    void tomador();
    void valores();
    void impostos();
    void servico();

private:
    // Both are references to the caller's objects: the document in the component's list and the
    // row being read must outlive this object.
    TCTe& cte_;
    const LinhaGeracaoCte& c_;
};

// Leaves cte_.ide.indIEToma set for tomador(). The route's states come in as a list because this
// class holds no transaction to query them with.
void GeracaoCteOs::ide(const QStringList& estados_rota) {
    TIde& i = cte_.ide;
    i.cUF = campo_empresa("CODIGO_ESTADO_IBGE").toInt();
    // The key's numeric code is the CT-e OS number.
    i.cCT = c_.i("NUMERO");
    // A code stored with more than four digits is cut to its first four; an empty one becomes 0.
    i.CFOP = digits_cte(c_.t("NATUREZA_OPERACAO")).left(4).toInt();
    i.natOp = plain_cte(c_.t("DESCRICAO_NATUREZA_OPERACAO"), 60);
    i.mod = 67;
    i.serie = c_.i("SERIE");
    i.nCT = c_.i("NUMERO");
    i.dhEmi = c_.dh("EMISSAO");
    // The stored moment is the state's own time, written with its offset whatever the machine's.
    if (i.dhEmi.valor != 0) {
        i.dhEmiFuso = FusoDaHoraLocalDaUF(plain_cte(campo_empresa("ESTADO"), 2), i.dhEmi);
    }
    i.tpImp = tiRetrato;
    forma_emissao_cte(i, c_.t("FORMA_EMISSAO_CTE"));
    // Only the exact setting "Produção" issues for production. An empty or unknown setting falls
    // to homologation, so a company not yet configured does not issue real documents.
    i.tpAmb =
        campo_empresa("AMBIENTE_CTE_OS") == QStringLiteral("Produção") ? taProducao : taHomologacao;
    i.tpCTe = tipo_cte_os(c_.t("TIPO_CTE"));
    i.procEmi = meAplicativoContribuinte;
    i.verProc = "1.0.13";
    i.cMunEnv = campo_empresa("CIDADE").toInt();
    i.xMunEnv = plain_cte(campo_empresa("NOME_CIDADE"), 60);
    i.UFEnv = plain_cte(campo_empresa("ESTADO"), 2);
    i.modal = mtRodoviario;
    i.tpServ = servico_cte_os(c_.t("TIPO_SERVICO_CTE"));
    // tomador() decides from this value whether the registration is written, so it is settled here
    // first.
    i.indIEToma = indicador_ie_tomador(c_.t("CNPJ_CPF_TOMADOR"), c_.t("IE_RG_TOMADOR"));
    // The code comes from the row itself, name and state from a LEFT JOIN: a city absent from
    // CAD_CIDADE does not hide the CT-e from the query. The same holds for the final city below.
    i.cMunIni = c_.i("CIDADE_INICIO");
    i.xMunIni = plain_cte(c_.t("CIDADE_INICIO_NOME"), 60);
    i.UFIni = plain_cte(c_.t("ESTADO_INICIO"), 2);
    i.cMunFim = c_.i("CIDADE_TERMINO");
    i.xMunFim = plain_cte(c_.t("CIDADE_TERMINO_NOME"), 60);
    i.UFFim = plain_cte(c_.t("ESTADO_TERMINO"), 2);
    // One entry for each state, in the order of the list; an empty list adds none.
    for (const QString& uf : estados_rota) {
        i.infPercurso.AdicionaNovo().UFPer = plain_cte(uf, 2);
    }
}

// emitente_cte() fills the issuer first; the CNPJ and the phone are then rewritten on top of it,
// so its call has to stay ahead of them.
void GeracaoCteOs::emitente() {
    TEmit& e = cte_.emit;
    emitente_cte(e);
    // Restores leading zeros: 13 digits gain one zero, and 14 or more stay as they are, since
    // rightJustified does not cut by default.
    e.CNPJ = QString::fromStdString(e.CNPJ).rightJustified(14, QLatin1Char('0')).toStdString();
    TEnderEmit& d = e.enderEmit;
    // Eleven digits are a trunk prefix before the area code and number: the prefix goes.
    QString fone = digits_cte(campo_empresa("FONE_01"));
    if (fone.size() == 11) {
        fone.remove(0, 1);
    }
    d.fone = fone.toStdString();
}

void GeracaoCteOs::tomador() {
    TToma& t = cte_.toma;
    // The same 18-character test as indicador_ie_tomador(), so the document's width and the
    // registration indicator agree on what a company is.
    const bool cnpj = c_.t("CNPJ_CPF_TOMADOR").trimmed().size() == 18;
    // A number that lost its leading zeros is filled up to 14 digits for a CNPJ or 11 for a CPF: a
    // CPF of 10 digits gains one zero.
    t.CNPJCPF = digits_cte(c_.t("CNPJ_CPF_TOMADOR"))
                    .rightJustified(cnpj ? 14 : 11, QLatin1Char('0'))
                    .toStdString();
    // Written for a contributor alone. For an exempt taker the field stays empty, so the word
    // "ISENTO" does not reach the file.
    t.IE = cte_.ide.indIEToma == ieContribuinte ? digits_cte(c_.t("IE_RG_TOMADOR")).toStdString()
                                                : std::string();
    t.xNome = plain_cte(c_.t("NOME_TOMADOR"), 60);
    t.fone = digits_cte(c_.t("FONE_TOMADOR")).toStdString();
    TEndereco& e = t.enderToma;
    e.xLgr = plain_cte(c_.t("ENDERECO_TOMADOR"), 255);
    e.nro = plain_cte(c_.t("NUMERO_ENDERECO_TOMADOR"));
    e.xCpl.clear();
    e.xBairro = plain_cte(c_.t("BAIRRO_TOMADOR"), 60);
    e.cMun = c_.i("CIDADE_TOMADOR");
    e.xMun = plain_cte(c_.t("NOME_CIDADE_TOMADOR"), 60);
    e.CEP = cep_cte(c_.t("CEP_TOMADOR"));
    e.UF = plain_cte(c_.t("ESTADO_TOMADOR"), 2);
    e.cPais = c_.i("PAIS_TOMADOR");
    e.xPais = plain_cte(c_.t("NOME_PAIS_TOMADOR"), 60);
}

// The total of the service and the amount to receive are both the row's TOTAL; nothing is deducted
// between them.
void GeracaoCteOs::valores() {
    TVPrest& v = cte_.vPrest;
    v.vTPrest = c_.m("TOTAL");
    v.vRec = c_.m("TOTAL");
    // FRETE_PESO goes as a component though the total leaves it out; a zero component is none.
    static const std::pair<const char*, const char*> componentes[] = {
        {"FRETE PESO", "FRETE_PESO"},
        {"FRETE VALOR", "FRETE_VALOR"},
        {"VALOR SEC CAD", "VALOR_SEC_CAD"},
        {"VALOR SEGURO", "VALOR_SEGURO"},
        {"VALOR OUTROS", "VALOR_OUTROS"}};
    // Each pair is the name written in the file and the column it is read from. With FRETE_PESO
    // 100, FRETE_VALOR 50 and the rest zero, two components are written, in this order.
    for (const auto& [nome, coluna] : componentes) {
        if (c_.d(coluna) > 0) {
            TCompCollectionItem& comp = v.Comp.AdicionaNovo();
            comp.xNome = nome;
            comp.vComp = c_.m(coluna);
        }
    }
}

// Two separate paths: the normal regime writes the row's ICMS and returns; Simples Nacional writes
// its own group and, for some takers, a note on the ICMS credit.
void GeracaoCteOs::impostos() {
    TImp& imp = cte_.imp;
    if (!verifica_simples_nacional()) {
        // Base, rate and value go as stored on the row; this method recalculates none of them.
        icms_cte(imp.ICMS, c_.t("TRIBUTO_ICMS"), c_.d("BASE_ICMS"), c_.d("ALIQUOTA_ICMS"),
                 c_.d("VALOR_ICMS"), c_.d("TOTAL"));
        return;
    }
    imp.ICMS.SituTrib = cstIcmsSN;
    imp.ICMS.ICMSSN.indSN = 1;
    const double aliquota = obtem_aliquota_simples_nacional();
    const double valor = c_.d("VALOR_ICMS");
    // The credit note needs all three: a taker under "Lucro Real ou Presumido", a positive rate
    // and a positive value. With one of them missing, neither the total of taxes nor the text is
    // set here.
    if (c_.t("ENQUADRAMENTO_TRIBUTARIO_TOM") == QLatin1String("Lucro Real ou Presumido") &&
        aliquota > 0 && valor > 0) {
        imp.vTotTrib = c_.m("VALOR_ICMS");
        // The value quoted is the row's VALOR_ICMS and the rate is the one from
        // obtem_aliquota_simples_nacional(), both with two decimals. The text does not derive one
        // from the other.
        imp.infAdFisco =
            (QStringLiteral("EMPRESA OPTANTE SIMPLES NACIONAL ") + QStringLiteral("\r\n") +
             QStringLiteral("NAO GERA DIREITO A CREDITO FISCAL DE ISS E IPI ") +
             QStringLiteral("\r\n") +
             QStringLiteral("PERMITE O APROV. DO CREDITO DE ICMS NO VALOR DE RS ") +
             formata_numero(valor, 2) + QStringLiteral("\r\n") +
             QStringLiteral("CORRESP. A ALIQUOTA ") + formata_numero(aliquota, 2) +
             QStringLiteral("% ") + QStringLiteral("NOS TERMOS DO ART.23 DA LC N 123.") +
             QStringLiteral(";"))
                .toStdString();
    }
}

void GeracaoCteOs::servico() {
    TInfCTeNorm& n = cte_.infCTeNorm;
    n.infServico.xDescServ = c_.t("DESCRICAO_SERVICO").toStdString();
    // Read as a whole number and only then turned into Currency, so the quantity has no fraction.
    n.infServico.qCarga = Currency(static_cast<double>(c_.i("QUANTIDADE")));
    // Both registrations belong to the company and not to the row, so a CT-e generated again takes
    // the values the company has at that moment.
    n.rodoOS.TAF = campo_empresa("NUMERO_TAF").trimmed().toStdString();
    n.rodoOS.NroRegEstadual = campo_empresa("NUMERO_REGISTRO_ESTADUAL").trimmed().toStdString();
}

}  // namespace geracao_cte_os

// GeraXMLCTeOS passes the transaction of its write, so the batch is looked up in the same
// transaction that stores it.
int proximo_lote_cte_os(int empresa, db::Transaction* transacao) {
    return proximo_lote_cte(geracao_cte_os::kTabelaCteOs, empresa, transacao);
}

// Works in three stages: the row is read and the model filled in a read-only transaction, the
// document is signed with no transaction of this function open, and the result is written by
// grava_documento_gerado(). As the row may change between reading and writing, its presence and
// status are checked at both ends.
QString GeraXMLCTeOS(int empresa, int serie, int numero) {
    using namespace geracao_cte_os;
    TZxCTe& componente = componentes_fiscais().ZxCTeOS;
    inicia_barra_progresso(0, QStringLiteral("Gerando o Arquivo XML da CT-e. Aguarde..."), true);
    // Must be a named object: it lives until the function returns or throws, and the progress bar
    // ends with it. An unnamed one would be destroyed on this same line.
    const FimBarraProgresso fecha;

    configura_componente_cte_os();
    recusa_sem_certificado_transporte("CERTIFICADO_DIGITAL_CTE_OS", QStringLiteral("CT-e OS"),
                                      QStringLiteral("Conhecimento de Transporte (CTe OS)"),
                                      QStringLiteral("Certificado Digital da Nota Fiscal Eletrônica (CT-e)"));
    // The component is shared by the application, so documents of an earlier run are dropped: the
    // list holds just this CT-e when it is signed.
    componente.Conhecimentos.Clear();
    // A reference into the component's list, still used at the signing below; the list must not be
    // cleared in between.
    Conhecimento& documento = componente.Conhecimentos.Adiciona();
    const ChaveCteOs k{empresa, serie, numero};
    {
        db::TransactionOptions opcoes;
        opcoes.readOnly = true;
        db::Transaction leitura(dm->Firebird, opcoes);
        leitura.start();
        db::Statement st(dm->Firebird, kSqlCteOs, &leitura);
        poe_chave(st, k);
        st.execute();
        if (!st.next()) {
            recusa_ausente_cte_os();
        }
        const LinhaGeracaoCte linha(st);
        // First of two checks: refuses before the model is filled and signed. g.confere repeats it
        // at the write.
        if (!pode_gerar_cte(linha.t("STATUS"))) {
            recusa_status_cte(linha.t("STATUS"));
        }
        const QStringList estados = estados_rota_transporte(leitura, linha.i("ROTA"));
        GeracaoCteOs g(documento.CTe, linha);
        g.ide(estados);
        g.emitente();
        g.tomador();
        g.valores();
        g.impostos();
        g.servico();
        // linha is built on this statement, so it is closed only after the last group has been
        // filled.
        st.close();
        leitura.commit();
    }

    const auto [chave, xml] = assina_e_le_cte(componente, documento);
    // Audited under the window's table name.
    GravacaoDocumentoGerado g;
    g.tabela = kTabelaCteOs;
    g.nome_historico = "MOV_CONHECIMENTO_TRANSPORTE_OS";
    g.coluna_lote = "NUMERO_LOTE_CTE";
    g.empresa = empresa;
    g.serie = serie;
    g.numero = numero;
    // Status, file name and text are set together, so a row does not become "CTE Gerada" without
    // its file. The name is the access key plus its suffix: 44 + 8 = 52 characters.
    g.preenche = [&](db::ClientDataSet& ds) {
        ds.fieldByName("STATUS").setValue(QStringLiteral("CTE Gerada"));
        ds.fieldByName("IDENTIFICACAO_ARQUIVO_XML_CTE")
            .setValue(chave + QStringLiteral("-cte.xml"));
        ds.fieldByName("ARQUIVO_XML_CTE").setValue(xml);
    };
    // Runs on the status found at the write: a CT-e that left the two accepted statuses while it
    // was being signed is refused instead of overwritten.
    g.confere = [](const QString& status) {
        if (!pode_gerar_cte(status)) {
            recusa_status_cte(status);
        }
    };
    g.lote = [empresa](db::Transaction* t) { return proximo_lote_cte_os(empresa, t); };
    g.ausente = [] { recusa_ausente_cte_os(); };
    grava_documento_gerado(g);
    return chave;
}

}  // namespace zx::transporte
