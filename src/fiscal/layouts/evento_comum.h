#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "fiscal/layouts/dfe_impressao.h"
#include "fiscal/xml/datahora.h"
#include "platform/report/report.h"

// The one-page event and voiding printouts of every fiscal document: their boxes, footer and
// the voiding form, which only its texts tell apart between NF-e and CT-e.
namespace zx::fiscal {

struct TEstiloEvento {
    report::Font secao{QStringLiteral("Times New Roman"), 10, true};
    report::Font legenda{QStringLiteral("Times New Roman"), 6};
    report::Font valor{QStringLiteral("Times New Roman"), 9, true};
};

// A boxed field: caption at the top, value under it.
void CampoEvento(report::Band& b, const QString& nome, QRectF r, const QString& legenda,
                 const QString& valor, const TEstiloEvento& e,
                 report::Align a = report::Align::Left);
QString AmbienteImpresso(int tpAmb);  // 2: homologation
void RodapeEvento(report::Report& r, double W, const QString& esquerda, bool mostraEsquerda,
                  const QString& direita, const TEstiloEvento& s);

struct TInutilizacaoImpressa {
    QString titulo;  // "INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"
    int tpAmb = 1;
    int cUF = 0, ano = 0, mod = 0, serie = 0, inicial = 0, final = 0, cStat = 0;
    QString xMotivo, xJust, nProt;
    TDateTime dhRecbto;
};

// A party of an event printout, its texts already formatted.
struct TParteEvento {
    QString xNome, documento, endereco, bairro, CEP, municipio, fone, IE;
};

// The issuer of an event's document, from its name, CNPJ, registration and address record.
template <class Endereco>
TParteEvento EmitenteEvento(const std::string& xNome, const std::string& CNPJ,
                            const std::string& IE, const Endereco& e) {
    return {Qs(xNome),
            FormataCNPJCPF(CNPJ),
            Qs(e.xLgr) + QStringLiteral(", ") + Qs(e.nro),
            Qs(e.xBairro),
            FormataCEP(e.CEP),
            Qs(e.xMun) + QStringLiteral(" - ") + Qs(e.UF),
            FormataFone(e.fone),
            Qs(IE)};
}

// The document box of an event printout (left out when the event comes without its document).
struct TDocumentoEvento {
    QString secao;  // "CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e"
    QString modelo, serie, numero, emissao;
    std::string chave;  // 44 digits
    bool barras = false;
    TParteEvento emitente;
    bool temTomador = false;
    TParteEvento tomador;
};

struct TCorrecaoEvento {
    QString item, grupo, campo, valor;
};

// What one event printout shows; the CT-e and MDF-e events fill it and share the form.
struct TEventoImpresso {
    QString titulo, linha1, linha2;
    bool temDocumento = false;
    TDocumentoEvento documento;
    QString secaoEvento;
    int nSeqEvento = 0;
    int orgao = 0;
    bool homologacao = false;
    QString dhEvento, codigo, descricao, status, legendaProtocolo, protocolo;
    // The description band: printed when set; its heading and memo shown when `memoVisivel`.
    bool descricaoImpressa = false;
    bool memoVisivel = false;
    QString cabecalhoDescricao;
    QStringList linhas;
    report::Font fonteMemo{QStringLiteral("Courier New"), 8.25};
    bool correcao = false;
    std::vector<TCorrecaoEvento> correcoes;
    QString rodapeDireita;
};

// The event box from an event and its reply, of any document (their fields share the tags).
template <class InfEvento, class RetInfEvento>
void CamposEvento(TEventoImpresso& e, const InfEvento& ie, const RetInfEvento& ret) {
    e.nSeqEvento = ie.nSeqEvento;
    e.orgao = ie.ObtemCodigoOrgao();
    e.homologacao = ie.tpAmb == taHomologacao;
    e.dhEvento = FormataDataHora(ie.dhEvento);
    e.codigo = Qs(ie.ObtemTipoEventoTexto());
    e.descricao = Qs(ie.ObtemDescricaoEvento());
    e.status = QString::number(ret.cStat) + QStringLiteral(" - ") + Qs(ret.xMotivo);
    e.protocolo = Qs(ret.nProt) + u' ' + FormataDataHora(ret.dhRegEvento);
}

std::unique_ptr<TFormularioDFe> MontaFormularioEvento(const TZxDFeReport& c,
                                                      const TEventoImpresso& e);

std::unique_ptr<TFormularioDFe> MontaFormularioInutilizacao(const TZxDFeReport& c,
                                                            const TInutilizacaoImpressa& d,
                                                            TEstiloEvento s);

}  // namespace zx::fiscal
