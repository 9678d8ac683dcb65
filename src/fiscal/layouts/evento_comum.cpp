#include "fiscal/layouts/evento_comum.h"

#include <algorithm>

#include "fiscal/layouts/danfe_comum.h"

namespace zx::fiscal {

using namespace danfe;
using report::BandKind;

void CampoEvento(Band& b, const QString& nome, QRectF r, const QString& legenda,
                 const QString& valor, const TEstiloEvento& e, Align a) {
    Caixa(b, QStringLiteral("frm") + nome, r);
    Texto(b, QStringLiteral("cap") + nome, {r.x() + 2, r.y() + 1, r.width() - 4, 9}, legenda,
          e.legenda);
    Texto(b, QStringLiteral("val") + nome, {r.x() + 3, r.y() + 11, r.width() - 6, r.height() - 12},
          valor, e.valor, a);
}

QString AmbienteImpresso(int tpAmb) {
    return tpAmb == 2 ? QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL")
                      : QStringLiteral("PRODUÇÃO");
}

void RodapeEvento(report::Report& r, double W, const QString& esquerda, bool mostraEsquerda,
                  const QString& direita, const TEstiloEvento& s) {
    Band& b = r.addBand(BandKind::PageFooter, QStringLiteral("rlbUsuario"), 14);
    Texto(b, QStringLiteral("rllDataHoraImpressao"), {0, 2, W / 2, 10}, esquerda, s.legenda)
        .visible = mostraEsquerda;
    Texto(b, QStringLiteral("rllSistema"), {W / 2, 2, W / 2, 10}, direita, s.legenda, Align::Right)
        .visible = !direita.isEmpty();
}

std::unique_ptr<TFormularioDFe> MontaFormularioInutilizacao(const TZxDFeReport& c,
                                                            const TInutilizacaoImpressa& d,
                                                            TEstiloEvento s) {
    auto f = std::make_unique<TFormularioDFe>();
    report::Report& r = f->relatorio;
    r.page = report::PageSetup::a4();
    TDFeReportFortes::AjustaMargens(r, c);
    r.title = QStringLiteral("Inutilização");
    const double W = r.page.contentWidthPx();
    s.legenda = Font{QStringLiteral("Times New Roman"), 5.25};
    s.valor = Font{QStringLiteral("Times New Roman"), 9.75};

    Band& t = r.addBand(BandKind::Title, QStringLiteral("rlb_01_Titulo"), 66);
    Caixa(t, QStringLiteral("frmTitulo"), {0, 0, W, 62});
    Texto(t, QStringLiteral("rllTitulo"), {0, 4, W, 22}, d.titulo,
          Font{QStringLiteral("Times New Roman"), 12, true}, Align::Center);
    Texto(t, QStringLiteral("rllLinha1"), {0, 28, W, 13},
          QStringLiteral("Não possui valor fiscal, simples representação do fato indicado abaixo."),
          s.valor, Align::Center);
    Texto(t, QStringLiteral("rllLinha2"), {0, 43, W, 13},
          QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."), s.valor,
          Align::Center);

    const double hj = std::max(28.0, AlturaTexto(d.xJust, s.valor, W - 8) + 14);
    Band& b =
        r.addBand(BandKind::Title, QStringLiteral("rlb_03_Inutilizacao"), 16 + 3 * 28 + hj + 4);
    Texto(b, QStringLiteral("rllSecao"), {0, 2, W, 13}, QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO"),
          s.secao);
    const double q = W / 3;
    CampoEvento(b, QStringLiteral("Orgao"), {0, 16, q, 28}, QStringLiteral("ORGÃO"),
                QString::number(d.cUF), s);
    CampoEvento(b, QStringLiteral("Ambiente"), {q, 16, q, 28}, QStringLiteral("AMBIENTE"),
                AmbienteImpresso(d.tpAmb), s);
    CampoEvento(b, QStringLiteral("Ano"), {2 * q, 16, W - 2 * q, 28}, QStringLiteral("ANO"),
                QString::number(d.ano), s);
    CampoEvento(b, QStringLiteral("Modelo"), {0, 44, q, 28}, QStringLiteral("MODELO"),
                QString::number(d.mod), s);
    CampoEvento(b, QStringLiteral("Serie"), {q, 44, q, 28}, QStringLiteral("SÉRIE"),
                QString::number(d.serie), s);
    CampoEvento(b, QStringLiteral("Numeracao"), {2 * q, 44, W - 2 * q, 28},
                QStringLiteral("NÚMERAÇÃO INUTILIZADA"),
                QString::number(d.inicial) + QStringLiteral(" a ") + QString::number(d.final), s);
    CampoEvento(b, QStringLiteral("Status"), {0, 72, 2 * q, 28}, QStringLiteral("STATUS"),
                QString::number(d.cStat) + QStringLiteral(" - ") + d.xMotivo, s);
    CampoEvento(b, QStringLiteral("Protocolo"), {2 * q, 72, W - 2 * q, 28},
                QStringLiteral("Nº PROTOCOLO"), d.nProt + u' ' + FormataDataHora(d.dhRecbto), s);
    Caixa(b, QStringLiteral("frmJustificativa"), {0, 100, W, hj});
    Texto(b, QStringLiteral("capJustificativa"), {2, 101, 200, 9}, QStringLiteral("JUSTIFICATIVA"),
          s.legenda);
    b.add(Element::memo(QStringLiteral("rlmJustificativa"), {4, 111, W - 8, hj - 12}, d.xJust,
                        s.valor, false));

    QString direita = c.Sistema.trimmed();
    if (!c.Usuario.isEmpty()) {
        direita = direita.isEmpty() ? c.Usuario : direita + QStringLiteral(" - ") + c.Usuario;
    }
    if (direita.isEmpty()) {
        direita = QStringLiteral("Desenvolvido por Zentorix - www.zentorix.com.br");
    }
    RodapeEvento(r, W,
                 QStringLiteral("DATA E HORA DA IMPRESSÃO: ") +
                     c.Agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                 true, direita, s);
    return f;
}

}  // namespace zx::fiscal
